// Multi-language manager and edit units.
#include "standin_multilang.h"

#include "common/host_multilang_text.h"
#include "text_convert.h"

namespace qovi {
namespace designtime {

CString StandInMulLangManager::GetDisplayText(const CString &stored)
{
    // The stored text goes through UTF-8 for the lookup in the UI language and back to a CString;
    // the call is recorded with the stored text and the text chosen.
    const std::string text = common::text_for_language(qovi::ToUtf8(stored), m_context.ui_language());
    m_context.note(RecordedCall{"IMulLangManager::GetDisplayText", {qovi::ToUtf8(stored)}, text, {}});
    return cstring_of(text);
}

void StandInMulLangManager::OnSheetOK()
{
    // Both sheet notices are only recorded; nothing is kept or undone.
    m_context.note(RecordedCall{"IMulLangManager::OnSheetOK", {}, {}, {}});
}

void StandInMulLangManager::OnSheetCancel()
{
    m_context.note(RecordedCall{"IMulLangManager::OnSheetCancel", {}, {}, {}});
}

void StandInMulLangUnit::note(const char *name, json::Array args, json::Value ret)
{
    // The unit's number goes first in the arguments, so each recorded call says which unit it came
    // from.
    args.insert(args.begin(), json::Value(m_number));
    m_context.note(RecordedCall{std::string("IMulLangSetUnit::") + name, std::move(args), std::move(ret), {}});
}

CWnd *StandInMulLangUnit::CreateEditWnd(CWnd *parent, const RECT &rect, int style)
{
    (void)parent;
    (void)rect;
    note("CreateEditWnd", {style}, nullptr);
    return nullptr;
}

void StandInMulLangUnit::ExchangeText(CDataExchange *dx, int controlId, CString *stored, int languageFlag)
{
    (void)dx;
    // A null stored pointer is recorded as null; the text behind it is only read, never written.
    note("ExchangeText", {controlId, stored ? json::Value(qovi::ToUtf8(*stored)) : json::Value(), languageFlag});
}

int StandInMulLangUnit::GetLanguageFlag()
{
    const int language = m_context.ui_language();
    note("GetLanguageFlag", {}, language);
    return language;
}

} // namespace designtime
} // namespace qovi
