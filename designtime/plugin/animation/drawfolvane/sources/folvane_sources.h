#pragma once
// The three data-source dialogs of the curve page (group object, CSV, strings)
// and the text checks their CheckData runs. All three always hold the
// current curve's records; the page takes them back when it saves a curve.
#include <afxdialogex.h>

#include "folvane_private.h"

// Enables or disables the controls of a dialog by id.
void EnableControls(CWnd &dialog, const int *ids, size_t count, BOOL enable);
template <size_t N>
void EnableControls(CWnd &dialog, const int (&ids)[N], BOOL enable)
{
    EnableControls(dialog, ids, N, enable);
}
void ShowControls(CWnd &dialog, const int *ids, size_t count, BOOL show);
template <size_t N>
void ShowControls(CWnd &dialog, const int (&ids)[N], BOOL show)
{
    ShowControls(dialog, ids, N, show);
}

// What every page and data-source dialog shares: the host record with its
// environment, and Enter and Escape kept from the dialog handling (and from
// the sheet).
template <class Base>
class CFolvaneDialog : public Base {
public:
    using Base::Base;
    virtual void SetObjRecord(DrawObjDllRecord *record)
    {
        m_pObjRecord = record;
        m_pQoviSet = record != nullptr ? record->m_pQoviSet : nullptr;
    }
    BOOL PreTranslateMessage(MSG *msg) override
    {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            return TRUE;
        return Base::PreTranslateMessage(msg);
    }

protected:
    // The environment's variable picker on one text of the dialog.
    void PickVariable(CString &text, int t1, int t2, int t3, int t4, int t5)
    {
        this->UpdateData(TRUE);
        if (m_pQoviSet != nullptr)
            m_pQoviSet->SelectVariable(&text, t1, t2, t3, t4, t5);
        this->UpdateData(FALSE);
    }

    DrawObjDllRecord *m_pObjRecord = nullptr;
    IQoviSet *m_pQoviSet = nullptr;
};

// The text checks; each trims the text in place, passes an empty one and
// reports its fault to the environment with the dialog as the owner.
namespace sourcecheck {
bool NumberText(IQoviSet *host, CWnd *owner, CString &text);
bool StringText(IQoviSet *host, CWnd *owner, CString &text);
bool PathText(IQoviSet *host, CWnd *owner, CString &text);
bool DateText(IQoviSet *host, CWnd *owner, CString &text);
bool GroupText(IQoviSet *host, CWnd *owner, CString &text);
bool MemberText(IQoviSet *host, CWnd *owner, CString &text);
} // namespace sourcecheck

class CDataSourceGroupData : public CFolvaneDialog<CDialogEx> {
public:
    CDataSourceGroupData();

    void SetCurveType(int type);
    void SetData(const _GROUP_OBJECT &record);
    void EnableControls(BOOL enable);
    BOOL CheckData();
    // The picker for the group name; no control opens it.
    void PickGroup();

    _GROUP_OBJECT m_record;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg void OnGroupCloseUp();
    afx_msg void OnPickStep();
    afx_msg void OnPickStart();
    afx_msg void OnPickEnd();
    DECLARE_MESSAGE_MAP()

private:
    void StoreRecord();
    void FillGroupList();
    void FillMemberLists();

    CString m_strGroup, m_strStep, m_strX, m_strY, m_strStart, m_strEnd;
};

class CDataSourceCSVFile : public CFolvaneDialog<CDialogEx> {
public:
    CDataSourceCSVFile();

    void SetCurveType(int type);
    void SetData(const _CSV_FILE &file, const _CSV_TABLE &table);
    void EnableControls(BOOL enable);
    BOOL CheckData();

    _CSV_FILE m_file;
    _CSV_TABLE m_table;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg void OnModeChange();
    afx_msg void OnPickPath();
    afx_msg void OnPickStartLine();
    afx_msg void OnPickX();
    afx_msg void OnPickStep();
    afx_msg void OnPickY();
    DECLARE_MESSAGE_MAP()

private:
    void StoreRecord();
    // The control texts in the order of CsvTexts, and the record of the mode.
    std::array<CString *, 5> ControlTexts();
    std::array<CString *, 5> ModeTexts();

    CString m_strPath, m_strStartLine, m_strStep, m_strY, m_strX;
    int m_nMode = 0;
};

class CDataSourceCSVString : public CFolvaneDialog<CDialogEx> {
public:
    CDataSourceCSVString();

    void SetCurveType(int type);
    void SetData(const _CSV_STRING &record);
    void EnableControls(BOOL enable);
    BOOL CheckData();
    void UpdateLayout();

    _CSV_STRING m_record;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg void OnSeparate();
    afx_msg void OnPickX();
    afx_msg void OnPickXY();
    afx_msg void OnPickY();
    afx_msg void OnPickStep();
    DECLARE_MESSAGE_MAP()

private:
    void StoreRecord();

    int m_nCurveType = 0;
    int m_bSeparate = 0;
    CString m_strX, m_strXY, m_strY, m_strStep;
};
