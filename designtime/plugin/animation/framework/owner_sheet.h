#pragma once
// COwnerSheet: the modal, tabbed property sheet of a component. The pages
// are the component's own dialogs (not owned here); each validates itself
// when it receives WM_OWNERSHEET_CHECK and reports its faults to the
// environment, whose check result the sheet shows.
#include <afxcmn.h>
#include <afxtempl.h>

#include "qoviset_interfaces.h"

// Sent to each page during a check; a page answers non-zero when valid.
constexpr UINT WM_OWNERSHEET_CHECK = 0x8002;

// Ids of the sheet's template (both revisions).
enum OwnerSheetControlId : UINT {
    IDD_OWNERSHEET = 8000,
    IDC_OWNERSHEET_OK = 8001,
    IDC_OWNERSHEET_CANCEL = 8002,
    IDC_OWNERSHEET_CHECK = 8003,
    IDC_OWNERSHEET_RIGHTS = 8004,
    IDC_OWNERSHEET_TAB = 8005,
    IDC_OWNERSHEET_HELP = 9,
};

class COwnerSheet : public CDialog {
    DECLARE_DYNCREATE(COwnerSheet)
public:
    explicit COwnerSheet(LPCTSTR title);
    explicit COwnerSheet(CWnd *parent = nullptr);

    // Before DoModal.
    void AddPage(UINT templateId, CDialog *page, CString title);
    void SetIQoviSet(IQoviSet *qoviSet) { m_pQoviSet = qoviSet; }
    void SetHelpInfo(HINSTANCE module, int helpId, CString helpKey);

    // Page-list services; neither component calls them.
    void ShowPage(int index, BOOL show);
    CWnd *GetPage(int index) const;
    int IsPageShown(int index) const;
    // Deletes the page objects themselves: only for pages made with new.
    void RemoveAllPages();
    void SetQuietCheck(BOOL quiet);

    // 0 hides the rights button.
    int m_bShowRights = 1;

    // The page of a tab, null outside the tabs.
    CDialog *PageOfTab(int tab) const;
    CTabCtrl &TabControl() { return m_tab; }

    // The tab that the next sheet of this plug-in opens on.
    static int LastSelectedTab();

    // The first help file beside the module: key + .chm, .hlp, .htm, .html in
    // the module's folder; empty when none exists.
    static CString FindHelpFile(const CString &folder, const CString &key);
    static CString ModuleFolder(HINSTANCE module);

    // How many times the check runs again after the environment resolved an
    // undefined name, before the name is reported as unresolved.
    static constexpr int kMaxResolveRounds = 16;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL PreTranslateMessage(MSG *msg) override;
    // The dialog ends only through the sheet's own OK and Cancel.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnTcnSelchangeTab(NMHDR *header, LRESULT *result);
    afx_msg void OnTcnSelchangingTab(NMHDR *header, LRESULT *result);
    afx_msg void OnBtnCheck();
    afx_msg void OnBtnOk();
    afx_msg void OnBtnCancel();
    afx_msg void OnBtnHelp();
    afx_msg void OnBtnRights();
    DECLARE_MESSAGE_MAP()

private:
    enum class CheckOutcome { Done, Stopped, Again };

    void InitPages();
    void ShowTabPage(int tab);
    void MoveToTab(int tab);
    void RunCheck();
    CheckOutcome CheckOnce(bool lastRound);
    void ShowFault(int tab, const CString &name, const CString &message);
    void OpenHelpFile();
    IMulLangManager *MultiLangManager() const;

    BYTE m_bCheckPassed = 1;
    BYTE m_bMayClose = 1;
    BYTE m_bAnnounceSuccess = 1;
    CTypedPtrArray<CPtrArray, CDialog *> m_pages;
    CArray<int, int> m_shown;
    CArray<UINT, UINT> m_templateIds;
    CArray<int, int> m_tabMap;
    CStringArray m_titles;
    CString m_title;
    HINSTANCE m_hHelpModule = nullptr;
    int m_nHelpId = 0;
    CString m_strHelpKey;
    CFont m_font;
    IQoviSet *m_pQoviSet = nullptr;
    CTabCtrl m_tab;
};
