// COwnerSheet's check: every page takes its data and validates itself, the
// environment's result decides what the user sees. An undefined name that
// the environment resolves runs the check again, a bounded number of times.
#include "owner_sheet.h"

#include "string_table.h"

namespace {

bool IsPlainName(const CString &name)
{
    return name.Find(L' ') < 0 && name.Find(L'.') < 0;
}

} // namespace

void COwnerSheet::OnBtnCheck()
{
    // Every check the user asks for may announce its success, also after an
    // OK that stopped early.
    m_bAnnounceSuccess = 1;
    RunCheck();
}

void COwnerSheet::RunCheck()
{
    for (int round = 0; round <= kMaxResolveRounds; ++round)
        if (CheckOnce(round == kMaxResolveRounds) != CheckOutcome::Again)
            return;
}

COwnerSheet::CheckOutcome COwnerSheet::CheckOnce(bool lastRound)
{
    m_bCheckPassed = 1;
    m_bMayClose = 1;
    const int tabs = m_tab.GetItemCount();
    if (m_pQoviSet != nullptr)
        m_pQoviSet->ResetCheckResult();
    if (CDialog *selected = PageOfTab(m_tab.GetCurSel()); selected != nullptr && !selected->UpdateData(TRUE)) {
        m_bCheckPassed = 0;
        return CheckOutcome::Stopped;
    }
    bool allValid = true;
    for (int tab = 0; tab < tabs; ++tab) {
        CDialog *page = PageOfTab(tab);
        if (page == nullptr)
            continue;
        if (!page->UpdateData(TRUE)) {
            m_bCheckPassed = 0;
            return CheckOutcome::Stopped;
        }
        // A page that finds itself invalid keeps the sheet open, also when
        // it reported nothing to the environment.
        if (page->SendMessage(WM_OWNERSHEET_CHECK, 0, 0) == 0)
            allValid = false;
        CString name, message;
        if (m_pQoviSet != nullptr)
            m_pQoviSet->GetCheckResult(&name, &message, 0);
        if (message == FrameworkText(IDS_FW_NO_ERROR)) {
            m_bMayClose = allValid ? 1 : 0;
            return CheckOutcome::Stopped;
        }
        const bool undefined = message.CompareNoCase(FrameworkText(IDS_FW_UNDEFINED_STRINGS)) == 0 ||
                               message.CompareNoCase(FrameworkText(IDS_FW_UNKNOWN_OBJECT)) == 0;
        if (undefined && IsPlainName(name)) {
            if (m_tab.GetCurSel() != tab)
                MoveToTab(tab);
            if (m_pQoviSet == nullptr)
                continue;
            if (!lastRound) {
                if (m_pQoviSet->ResolveUndefinedName(&name, 2))
                    return CheckOutcome::Again;
                m_bMayClose = 0;
                return CheckOutcome::Stopped;
            }
            // Resolved again and again and still undefined: tell the user.
        }
        if (!message.IsEmpty()) {
            ShowFault(tab, name, message);
            m_bMayClose = 0;
            return CheckOutcome::Stopped;
        }
    }
    if (!allValid)
        m_bMayClose = 0;
    if (m_bAnnounceSuccess == 1 && allValid)
        AfxMessageBox(FrameworkText(IDS_FW_CHECK_OVER), MB_ICONINFORMATION);
    if (m_pQoviSet != nullptr)
        m_pQoviSet->ResetCheckResult();
    m_bAnnounceSuccess = 1;
    return CheckOutcome::Done;
}

void COwnerSheet::ShowFault(int tab, const CString &name, const CString &message)
{
    CString text;
    text.Format(L"%s\n\"%s\"---%s!", FrameworkText(IDS_FW_CONFIG_ERROR), name, message);
    if (m_tab.GetCurSel() == tab) {
        AfxMessageBox(text, MB_ICONERROR);
        return;
    }
    MoveToTab(tab);
    MessageBox(text, FrameworkText(IDS_FW_DESIGNER), MB_ICONERROR);
}
