// COwnerSheet: pages, tab changes, keys, OK, Cancel and Rights. The check
// is in owner_sheet_check.cpp, Help in owner_sheet_help.cpp.
#include "owner_sheet.h"

#include "dialog_helpers.h"

namespace {

// Shared by every sheet of the plug-in.
int g_lastTab = 0;

} // namespace

// Runs a tabbed dialog whose pages are separate modeless dialogs created as children of the tab
// control. Pages are registered with AddPage before the dialog opens. InitPages creates them,
// gives each shown page a tab, and records in m_tabMap which page each tab shows, since hidden or
// failed pages have no tab. Changing tabs saves the old page's data, shows and loads the new page,
// and stores its index in g_lastTab for the next sheet. OK runs RunCheck, saves every page and
// closes only when m_bMayClose is 1. OK and Cancel notify the multi-language manager obtained
// through m_pQoviSet before closing.
IMPLEMENT_DYNCREATE(COwnerSheet, CDialog)

BEGIN_MESSAGE_MAP(COwnerSheet, CDialog)
ON_NOTIFY(TCN_SELCHANGE, IDC_OWNERSHEET_TAB, &COwnerSheet::OnTcnSelchangeTab)
ON_NOTIFY(TCN_SELCHANGING, IDC_OWNERSHEET_TAB, &COwnerSheet::OnTcnSelchangingTab)
ON_BN_CLICKED(IDC_OWNERSHEET_CHECK, &COwnerSheet::OnBtnCheck)
ON_BN_CLICKED(IDC_OWNERSHEET_HELP, &COwnerSheet::OnBtnHelp)
ON_BN_CLICKED(IDC_OWNERSHEET_RIGHTS, &COwnerSheet::OnBtnRights)
ON_BN_CLICKED(IDC_OWNERSHEET_OK, &COwnerSheet::OnBtnOk)
ON_BN_CLICKED(IDC_OWNERSHEET_CANCEL, &COwnerSheet::OnBtnCancel)
END_MESSAGE_MAP()

COwnerSheet::COwnerSheet(LPCTSTR title) : CDialog(IDD_OWNERSHEET, nullptr), m_title(title) {}

COwnerSheet::COwnerSheet(CWnd *parent) : CDialog(IDD_OWNERSHEET, parent) {}

int COwnerSheet::LastSelectedTab()
{
    // Index of the tab last selected in any sheet; it is 0 before any change.
    return g_lastTab;
}

void COwnerSheet::AddPage(UINT templateId, CDialog *page, CString title)
{
    // The four arrays stay parallel, one entry per page, and every page starts shown.
    // RemoveAllPages deletes the pages, so the sheet takes ownership of page.
    m_pages.Add(page);
    m_templateIds.Add(templateId);
    m_titles.Add(title);
    m_shown.Add(1);
}

void COwnerSheet::SetHelpInfo(HINSTANCE module, int helpId, CString helpKey)
{
    m_hHelpModule = module;
    m_nHelpId = helpId;
    m_strHelpKey = helpKey;
}

CDialog *COwnerSheet::PageOfTab(int tab) const
{
    // Tabs map to pages through m_tabMap, and an unknown tab or page gives null.
    if (tab < 0 || tab >= m_tabMap.GetSize())
        return nullptr;
    const int page = m_tabMap[tab];
    return page >= 0 && page < m_pages.GetSize() ? m_pages[page] : nullptr;
}

BOOL COwnerSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The sheet's font is set before the pages are created so that InitPages can pass it on to
    // each page.
    SetDialogFont(m_hWnd, &m_font);
    InitPages();
    LRESULT unused = 0;
    // Calls the change handler directly, with a null header, to show and load the page of the
    // restored tab.
    OnTcnSelchangeTab(nullptr, &unused);
    SetWindowText(m_title);
    // When m_pQoviSet is null, only a debug-output notice is written and the sheet opens anyway.
    // Rights and the multi-language calls then do nothing.
    if (m_pQoviSet == nullptr)
        ::OutputDebugStringW(L"没有调用COwnerSheet::SetIQoviSet()接口，部分功能将无法执行！\n");
    return TRUE;
}

void COwnerSheet::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OWNERSHEET_TAB, m_tab);
    // The Rights button is shown or hidden from m_bShowRights only while controls are being
    // loaded.
    if (!dx->m_bSaveAndValidate) {
        if (CWnd *rights = GetDlgItem(IDC_OWNERSHEET_RIGHTS))
            rights->ShowWindow(m_bShowRights != 0 ? SW_SHOW : SW_HIDE);
    }
}

void COwnerSheet::InitPages()
{
    // The sheet's dialog manager walks into the tab control and the page
    // shown: its buttons and the page's controls make one Tab order.
    m_tab.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) {
        CDialog *page = m_pages[i];
        // A null page, or one whose dialog fails to be created, is skipped and gets no tab.
        if (page == nullptr || !page->Create(m_templateIds[i], &m_tab))
            continue;
        page->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        // Pages hidden before the sheet opened are still created but get no tab; ShowPage can add
        // one later.
        if (m_shown[i] == 1) {
            m_tab.InsertItem(m_tab.GetItemCount(), m_titles[i]);
            m_tabMap.Add(static_cast<int>(i));
        }
        // The caption is removed so the page sits flush in the tab control, and WM_NCACTIVATE
        // makes the page draw as active.
        page->ModifyStyle(WS_CAPTION, 0);
        page->SendMessage(WM_NCACTIVATE, TRUE);
        SetDialogFont(page->m_hWnd, &m_font);
    }
    CRect first;
    if (m_tab.GetItemRect(0, &first))
        m_tab.SetItemSize(CSize(first.Width(), first.Height() + 6));
    m_tab.SetPadding(CSize(8, 6));
    // The remembered tab is restored only when this sheet has that many tabs.
    if (g_lastTab >= 0 && g_lastTab < m_tab.GetItemCount())
        m_tab.SetCurSel(g_lastTab);
}

void COwnerSheet::ShowTabPage(int tab)
{
    CDialog *page = PageOfTab(tab);
    if (page == nullptr || page->m_hWnd == nullptr)
        return;
    CRect first;
    m_tab.GetItemRect(0, &first);
    // Pages keep their own size and are placed at x 3, one pixel below the first tab row.
    page->SetWindowPos(nullptr, 3, first.bottom + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    page->ShowWindow(SW_SHOW);
}

void COwnerSheet::MoveToTab(int tab)
{
    if (CDialog *shown = PageOfTab(m_tab.GetCurSel()))
        shown->ShowWindow(SW_HIDE);
    // SetCurSel sends no change notification, so unlike a click it neither saves nor reloads page
    // data.
    m_tab.SetCurSel(tab);
    ShowTabPage(tab);
}

void COwnerSheet::OnTcnSelchangeTab(NMHDR * /*header*/, LRESULT *result)
{
    const int tab = m_tab.GetCurSel();
    // -1 means no tab is selected, and the remembered tab is then left as it was.
    if (tab != -1)
        g_lastTab = tab;
    CDialog *shown = PageOfTab(tab);
    if (shown != nullptr) {
        ShowTabPage(tab);
        // Loading the controls and then reading them back brings the page's members and controls
        // into line.
        shown->UpdateData(FALSE);
        shown->UpdateData(TRUE);
    }
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) {
        CDialog *page = m_pages[i];
        // Every created page gets a WM_KEYDOWN with wParam 1, and lParam is 1 for the shown page
        // and 0 for the others.
        if (page != nullptr && page->m_hWnd != nullptr)
            page->SendMessage(WM_KEYDOWN, 1, page == shown ? 1 : 0);
    }
    *result = 0;
}

void COwnerSheet::OnTcnSelchangingTab(NMHDR * /*header*/, LRESULT *result)
{
    // The old page is hidden and its data saved before the tab control moves on.
    if (CDialog *page = PageOfTab(m_tab.GetCurSel())) {
        page->ShowWindow(SW_HIDE);
        page->UpdateData(TRUE);
    }
    // The change is allowed also when the page refuses its data.
    *result = 0;
}

BOOL COwnerSheet::PreTranslateMessage(MSG *msg)
{
    if (msg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(msg);
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const int count = m_tab.GetItemCount();
    const UINT key = static_cast<UINT>(msg->wParam);
    // Ctrl+PageDown and Ctrl+Tab go forward, and Ctrl+PageUp and Ctrl+Shift+Tab go back, wrapping
    // around: with 3 tabs, forward from 2 gives 0 and back from 0 gives 2.
    if (control && count > 0 && (key == VK_NEXT || key == VK_PRIOR || key == VK_TAB)) {
        const int current = m_tab.GetCurSel();
        const bool forward = key == VK_NEXT || (key == VK_TAB && !shift);
        const int target = forward ? (current + 1) % count : (current + count - 1) % count;
        CRect item;
        m_tab.GetItemRect(target, &item);
        // A simulated click at the target tab's corner makes the tab control send its own changing
        // and change notifications, so page data is saved and loaded as for a real click.
        m_tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left, item.top));
        return TRUE;
    }
    // Escape and Enter key-downs that reach the sheet act as Cancel and OK, including those sent
    // to controls on a page.
    if (key == VK_ESCAPE) {
        OnBtnCancel();
        return TRUE;
    }
    if (key == VK_RETURN) {
        OnBtnOk();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

IMulLangManager *COwnerSheet::MultiLangManager() const
{
    IMulLangManager *manager = nullptr;
    // Returns null when no m_pQoviSet was given or it cannot supply a manager.
    if (m_pQoviSet == nullptr || !m_pQoviSet->GetMultiLangManager(&manager))
        return nullptr;
    return manager;
}

void COwnerSheet::OnBtnOk()
{
    // m_bAnnounceSuccess is cleared before RunCheck, as SetQuietCheck(TRUE) would do.
    m_bAnnounceSuccess = 0;
    RunCheck();
    // A failed check keeps the sheet open without saving the pages.
    if (m_bCheckPassed == 0)
        return;
    // The selected page is saved first, then every created page, including the selected one again.
    if (CDialog *selected = PageOfTab(m_tab.GetCurSel()))
        selected->UpdateData(TRUE);
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        if (m_pages[i] != nullptr && m_pages[i]->m_hWnd != nullptr)
            m_pages[i]->UpdateData(TRUE);
    // Even with all pages saved, the sheet stays open unless m_bMayClose is 1, and SetQuietCheck
    // sets it to 0.
    if (m_bMayClose != 1)
        return;
    // Multi-language edits are committed only when the sheet really closes.
    if (IMulLangManager *manager = MultiLangManager())
        manager->OnSheetOK();
    CDialog::OnOK();
}

void COwnerSheet::OnBtnCancel()
{
    // Cancel discards multi-language edits before the dialog closes, and no page data is saved.
    if (IMulLangManager *manager = MultiLangManager())
        manager->OnSheetCancel();
    CDialog::OnCancel();
}

void COwnerSheet::OnBtnRights()
{
    // Rights does nothing when the button is configured hidden or no m_pQoviSet is set.
    if (m_bShowRights != 0 && m_pQoviSet != nullptr)
        m_pQoviSet->EditRights();
}

void COwnerSheet::ShowPage(int index, BOOL show)
{
    if (index < 0 || index >= m_pages.GetSize())
        return;
    // If the tab control does not exist yet, only m_shown changes, and InitPages reads it later.
    m_shown[index] = show ? 1 : 0;
    INT_PTR tab = -1;
    for (INT_PTR t = 0; t < m_tabMap.GetSize(); ++t)
        if (m_tabMap[t] == index)
            tab = t;
    // A page shown again is added as the last tab, not at its original position, and its title is
    // its window text up to 50 characters.
    if (show && tab < 0 && m_tab.m_hWnd != nullptr) {
        wchar_t text[51] = {};
        if (m_pages[index] != nullptr && m_pages[index]->m_hWnd != nullptr)
            m_pages[index]->GetWindowText(text, 51);
        m_tab.InsertItem(m_tab.GetItemCount(), text);
        m_tabMap.Add(index);
    } else if (!show && tab >= 0) {
        // m_tabMap and the tab control drop the same index, so the later tabs still map to their
        // own pages.
        m_tabMap.RemoveAt(tab);
        if (m_tab.m_hWnd != nullptr)
            m_tab.DeleteItem(static_cast<int>(tab));
    }
    if (m_tab.m_hWnd != nullptr)
        m_tab.RedrawWindow();
}

CWnd *COwnerSheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.GetSize() ? m_pages[index] : nullptr;
}

int COwnerSheet::IsPageShown(int index) const
{
    // An out-of-range index reads as hidden.
    return index >= 0 && index < m_shown.GetSize() ? m_shown[index] : 0;
}

void COwnerSheet::RemoveAllPages()
{
    // Every page is deleted, so each page added must have been created with new.
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        delete m_pages[i];
    m_pages.RemoveAll();
    m_shown.RemoveAll();
    m_templateIds.RemoveAll();
    m_tabMap.RemoveAll();
    m_titles.RemoveAll();
}

void COwnerSheet::SetQuietCheck(BOOL quiet)
{
    // A quiet check clears m_bAnnounceSuccess. In both cases m_bMayClose is reset to 0, so OnBtnOk
    // will not close the sheet until m_bMayClose is 1 again.
    m_bAnnounceSuccess = quiet ? 0 : 1;
    m_bMayClose = 0;
}
