// CDialog: modeless creation from a template, the modal loop, the default
// OK and Cancel.
#include "mfc_private.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT templateId, CWnd *parent)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

// Unlike the id form, this constructor does not set m_nIDHelp.
CDialog::CDialog(LPCWSTR templateName, CWnd *parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

// Only WM_INITDIALOG is handled; returning FALSE for all other messages lets the system dialog
// procedure do the default. The CDialog is found in the permanent handle map; when none is found,
// TRUE lets the system set the default focus.
INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(window));
    return dialog != nullptr ? dialog->OnInitDialog() : TRUE;
}

HWND CDialog::CreateFromTemplate(HWND parent)
{
    // A second creation while attached is refused, as is a missing template name.
    if (m_hWnd != nullptr || m_lpszTemplateName == nullptr)
        return nullptr;
    // Templates may hold common controls.
    qovi_mfc::EnsureCommonControls();
    const HINSTANCE resources = AfxGetResourceHandle();
    // The dialog procedure is DialogProc with no init parameter; callers compare the result with
    // m_hWnd to see whether this object got the window.
    return qovi_mfc::CreateThrough(
        this, [&] { return ::CreateDialogParamW(resources, m_lpszTemplateName, parent, DialogProc, 0); });
}

BOOL CDialog::Create(UINT templateId, CWnd *parent)
{
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

BOOL CDialog::Create(LPCWSTR templateName, CWnd *parent)
{
    m_lpszTemplateName = templateName;
    // Only an integer resource id can serve as help id; for a named template m_nIDHelp keeps its
    // value.
    if (IS_INTRESOURCE(templateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    m_pParentWnd = parent;
    const HWND window = CreateFromTemplate(parent != nullptr ? parent->m_hWnd : nullptr);
    // A failed creation can leave m_hWnd naming a window that is already gone; detaching it lets a
    // later Create pass CreateFromTemplate's m_hWnd check.
    if (window == nullptr && m_hWnd != nullptr && !::IsWindow(m_hWnd))
        Detach();
    return window != nullptr && window == m_hWnd;
}

INT_PTR CDialog::DoModal()
{
    const HWND owner = AfxGetSafeOwner(m_pParentWnd);
    // Only an owner that was enabled is disabled and later re-enabled, so an owner that was
    // already disabled stays disabled.
    const bool disableOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);

    // -1 is returned when creation fails or the loop ends without EndDialog.
    m_modalResult = -1;
    m_continueModal = true;
    const HWND window = CreateFromTemplate(owner);
    if (window == nullptr || window != m_hWnd) {
        m_continueModal = false;
        if (m_hWnd != nullptr && !::IsWindow(m_hWnd))
            Detach();
    } else if (m_continueModal) {
        ::ShowWindow(window, SW_SHOWNORMAL);
        MSG msg;
        // The loop is run here, not by the system: EndDialog clears m_continueModal and posts
        // WM_NULL, so GetMessageW returns and the condition is checked again.
        while (m_continueModal) {
            const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) {
                // WM_QUIT belongs to the loop outside.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // GetMessageW answers -1 on error; the loop then ends instead of spinning.
            if (got < 0)
                break;
            // Pre-translation along the window tree comes first, then dialog keyboard navigation;
            // the IsWindow check covers a dialog destroyed by a handler.
            if (AfxWalkPreTranslateTree(window, &msg))
                continue;
            if (::IsWindow(window) && ::IsDialogMessageW(window, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    if (disableOwner)
        ::EnableWindow(owner, TRUE);
    // Activation goes back to the owner before the dialog is destroyed, so it does not fall to
    // some other top-level window.
    if (m_hWnd != nullptr) {
        if (owner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    m_continueModal = false;
    return m_modalResult;
}

// Inside DoModal's loop only the result is recorded and the loop is stopped; outside it, the call
// goes to the system EndDialog for the window.
void CDialog::EndDialog(int result)
{
    if (m_continueModal) {
        m_modalResult = result;
        m_continueModal = false;
        // Wakes the loop when the call came from outside a message.
        if (m_hWnd != nullptr)
            ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
        return;
    }
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    // Member data is pushed into the controls; TRUE lets the system focus the first tab-stop
    // control.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When validation fails, UpdateData(TRUE) answers FALSE and the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT id, int code)
{
    // Handlers found by CWnd::OnCmdMsg take precedence; only unhandled BN_CLICKED from IDOK and
    // IDCANCEL reach OnOK and OnCancel.
    if (CWnd::OnCmdMsg(id, code))
        return TRUE;
    if (code != BN_CLICKED)
        return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}

// wParam 0 moves to the next tab stop and 1 to the previous; lParam 0 marks wParam as a direction.
void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd *control)
{
    if (control != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT id)
{
    ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0);
}

DWORD CDialog::GetDefID() const
{
    // The high word is DC_HASDEFID when a default push button exists, and the low word is its id.
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

HWND AfxGetSafeOwner(CWnd *parent)
{
    // Without a parent, the active window is used; GA_ROOT climbs to the top-level window, so a
    // child control never becomes the owner.
    HWND window = parent != nullptr ? parent->m_hWnd : ::GetActiveWindow();
    if (window == nullptr)
        return nullptr;
    return ::GetAncestor(window, GA_ROOT);
}
