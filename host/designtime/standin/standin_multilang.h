#pragma once
// The environment's multi-language manager and edit units. Captions are kept
// as stored multi-language texts (common/host_multilang_text.h).
#include "call_recorder.h"
#include "multilang.h"

namespace qovi {
namespace designtime {

class StandInMulLangManager final : public IMulLangManager {
public:
    explicit StandInMulLangManager(StandInContext &context) : m_context(context) {}

    // The entry of the UI language, else the first entry; a plain text as it is.
    CString GetDisplayText(const CString &stored) override;
    void OnSheetOK() override;
    void OnSheetCancel() override;

private:
    StandInContext &m_context;
};

// A unit without an edit window: the page skips attaching it, and the
// exchange leaves the stored text as it is, so nothing is lost.
class StandInMulLangUnit final : public IMulLangSetUnit {
public:
    StandInMulLangUnit(StandInContext &context, int number) : m_context(context), m_number(number) {}

    CWnd *CreateEditWnd(CWnd *parent, const RECT &rect, int style) override;
    void ExchangeText(CDataExchange *dx, int controlId, CString *stored, int languageFlag) override;
    // The UI language.
    int GetLanguageFlag() override;

    int number() const { return m_number; }

private:
    void note(const char *name, json::Array args, json::Value ret = {});

    StandInContext &m_context;
    int m_number;
};

} // namespace designtime
} // namespace qovi
