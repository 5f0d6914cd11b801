/*
 * Gives the Folvane.ui tests an IQoviSet whose calls mostly fail or do nothing. Version queries
 * answer from public fields a test may change, and font creation hands out BlobFont objects. Each
 * new BlobFont starts with the environment's m_newFontFaces and stores or loads its faces through
 * the host font blob format. It also records each Serialize flag, each refused load and each
 * SetLogFont call. A test sets the public fields before Init and reads the counters and fonts
 * afterwards.
 */
#pragma once
// An environment for Folvane.ui: version answers as a test sets them, and
// font objects that keep their faces in the host font blob format.
#include "qoviset_interfaces.h"

#include "common/host_font_blob.h"

#include <memory>
#include <vector>

namespace folvane_ui_test {

class BlobFont final : public IDesignFont {
public:
    // The faces are taken at construction; later changes to m_newFontFaces do not reach fonts
    // already made.
    explicit BlobFont(std::vector<qovi::common::FontFace> faces) : m_faces(std::move(faces)) {}

    BOOL Serialize(CByteArray& bytes, BOOL store, BOOL flag) override;
    // The call is only counted; the LOGFONT it carries is ignored, so GetLogFont keeps returning
    // the zeroed m_logFont.
    void SetLogFont(int, const LOGFONT*, int) override { ++m_setLogFontCalls; }
    LOGFONT* GetLogFont() override { return &m_logFont; }
    BOOL EditFont(int) override { return FALSE; }
    void CopyFrom(IDesignFont*) override {}

    std::vector<qovi::common::FontFace> m_faces;
    // One entry per Serialize call, in call order.
    std::vector<BOOL> m_flags;
    // Loads whose blob failed to parse.
    int m_refusedLoads = 0;
    int m_setLogFontCalls = 0;
    LOGFONT m_logFont{};
};

class BlobEnvironment final : public IQoviSet {
public:
    BOOL FindVariable(LPCWSTR, int*, int*) override { return FALSE; }
    BOOL SelectVariable(CString*, int, int, int, int, int) override { return FALSE; }
    BOOL CompileExpression(LPCWSTR, CByteArray*, int) override { return FALSE; }
    BOOL GetHostVersion(float* major, float* minor) override;
    BOOL CreateFontObj(IDesignFont** font) override;
    void ReleaseFontObj(IDesignFont** font) override;
    BOOL CreateMulLangUnit(IMulLangSetUnit** unit) override;
    void ReleaseMulLangUnit(IMulLangSetUnit** unit) override { *unit = nullptr; }
    BOOL GetMultiLangManager(IMulLangManager** manager) override;
    // Returns m_fontFlag as set by the test, TRUE by default.
    BOOL GetFontStreamFlag() override { return m_fontFlag; }
    void MarkVariableUsed(LPCWSTR, int) override {}
    BOOL GetObjectNames(int, CStringArray*) override { return FALSE; }
    BOOL GetGroupMembers(LPCWSTR, CStringArray*) override { return FALSE; }
    void EditRights() override {}
    void ShowHelp(int) override {}
    int CheckExpression(LPCWSTR, void*, int, int, int, int, int, int) override { return 0; }
    void ResetCheckResult() override {}
    BOOL GetCheckResult(CString*, CString*, int) override { return FALSE; }
    void ReportError(LPCWSTR, LPCWSTR, void*) override {}
    BOOL ResolveUndefinedName(CString*, int) override { return FALSE; }
    BOOL GetHostVersionEx(int* a, int* b, int* c, int* d) override;

    // When set to FALSE, GetHostVersion fails instead of answering m_major and m_minor.
    BOOL m_hasHostVersion = TRUE;
    float m_major = 3.3f;
    float m_minor = 2.5166f;
    BOOL m_fontFlag = TRUE;
    // The faces of every new font object.
    std::vector<qovi::common::FontFace> m_newFontFaces;
    // The n-th creation (from 1) fails when it equals this.
    int m_failingFontCreation = 0;
    // Counts every creation attempt, including a failing one.
    int m_fontsCreated = 0;
    int m_fontsReleased = 0;
    // Owns every font made, for as long as the environment lives; release does not free them.
    std::vector<std::unique_ptr<BlobFont>> m_fonts;
};

} // namespace folvane_ui_test
