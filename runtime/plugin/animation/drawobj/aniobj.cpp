// CAniObj: the factory, the versioned header, evaluation of the run code and
// the failure reports shared by every kind.
//
// Header, little-endian. Environments up to 3.2.5.1840 wrote
//   string  (int32 byte count, UTF-8)  read and discarded
//   int32 n, n bytes                    run code
// and later ones
//   uint8                               version of the kind's items
//   int32 n, n bytes                    run code
// The version the host reports for the environment that made the project
// picks the layout. A negative n or more bytes than are left fail the read.
#include "aniobj.h"

#include <cmath>
#include <new>
#include <string>

#include "aniobj_kinds.h"
#include "aniobj_report.h"
#include "drawobj.h"
#include "field_reader.h"
#include "gui.h"
#include "logger.h"

namespace {

// Versions up to 3.2.5.1840 wrote the old header; an unanswered major
// number stays at its preset 4, which reads as new.
bool oldHeaderVersion()
{
    int major = 4, minor = 0, build = 0, revision = 0;
    std::string text;
    // The version text is filled but never read here.
    __gui_get_qoviset_version(&major, &minor, &build, &revision, &text);
    if (major != 3)
        return major < 3;
    if (minor != 2)
        return minor < 2;
    if (build != 5)
        return build < 5;
    return revision <= 1840;
}

// Nothrow new: a failed allocation yields null instead of an exception, and SvrCreateObject hands
// that null back.
template <class Kind>
CAniObj *create()
{
    return new (std::nothrow) Kind();
}

} // namespace

CAniObj::~CAniObj() = default;

int CAniObj::GetObjType()
{
    return 0;
}

// Nothing in the stream marks its layout; only the host's reported version chooses the reader, so
// both must agree with how the project was written.
int CAniObj::deserialize(Kv::utils::IBuffer *source)
{
    return oldHeaderVersion() ? deserialize_NoVersion(source) : deserialize_HasVersion(source);
}

// A null source fails with 0. The leading string is read only to move past it, and m_byVersion is
// left as it was.
int CAniObj::deserialize_NoVersion(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    qovi_stream::FieldReader r(*source);
    CString discarded;
    r.string(discarded);
    r.block(m_runcode);
    // The reads are not checked one by one; the reader's state after the last decides the result.
    return r.ok() ? 1 : 0;
}

// Like the old layout, but the leading field is a one-byte item version kept in m_byVersion for
// the kind's own items.
int CAniObj::deserialize_HasVersion(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    qovi_stream::FieldReader r(*source);
    r.uint8(m_byVersion);
    r.block(m_runcode);
    return r.ok() ? 1 : 0;
}

// The base runs nothing and reports 0; its argument is ignored.
int CAniObj::Run(int)
{
    return 0;
}

// The owner may be null; Evaluate then runs without a host and OwnerCarriesText sees type 0.
void CAniObj::InitObj(CDrawObj *owner)
{
    m_pDrawObj = owner;
}

// Unknown types return null. Only an object that was allocated gets its type recorded in
// m_nAniType; a failed allocation is returned as null too.
CAniObj *CAniObj::SvrCreateObject(unsigned type)
{
    CAniObj *created = nullptr;
    switch (type) {
    case ANI_BLINK: created = create<CAniBlink>(); break;
    case ANI_BRUSH: created = create<CAniBrush>(); break;
    case ANI_CLICK: created = create<CAniClick>(); break;
    case ANI_HMOVE: created = create<CAniHMove>(); break;
    case ANI_VMOVE: created = create<CAniVMove>(); break;
    case ANI_INPUT: created = create<CAniInput>(); break;
    case ANI_OUTPUT: created = create<CAniOutput>(); break;
    case ANI_PEN: created = create<CAniPen>(); break;
    case ANI_SIZE: created = create<CAniSize>(); break;
    case ANI_TEXTCOLOR: created = create<CAniTextColor>(); break;
    case ANI_VISIBLE: created = create<CAniVisible>(); break;
    default: return nullptr;
    }
    if (created)
        created->m_nAniType = type;
    return created;
}

bool CAniObj::Evaluate(const Kv::utils::MemoryBuffer &code, Script::ValueType &value) const
{
    // Without an owner the script runs with a null host; any nonzero result of script_SvrRunProg
    // counts as success.
    Script::IHost *host = m_pDrawObj ? m_pDrawObj->m_pHost : nullptr;
    return script_SvrRunProg(code.data(), static_cast<int>(code.length()), value, host) != 0;
}

bool CAniObj::EvaluateFloat(double &value) const
{
    Script::ValueType result;
    // On failure value is left untouched; on success it takes the result as a float.
    if (!Evaluate(m_runcode, result))
        return false;
    value = result.getFloat();
    return true;
}

bool CAniObj::EvaluateNumber(double &value) const
{
    double x = 0;
    // NaN also fails here, leaving value untouched; infinities pass.
    if (!EvaluateFloat(x) || std::isnan(x))
        return false;
    value = x;
    return true;
}

bool CAniObj::ReadHeader(Kv::utils::IBuffer *source, int code)
{
    // The qualified call always uses this class's deserialize, not any override; on failure the
    // caller's code is reported with the line of the report call.
    if (CAniObj::deserialize(source))
        return true;
    ani_report::report(static_cast<ani_report::Code>(code), __LINE__);
    return false;
}

bool CAniObj::OwnerCarriesText() const
{
    // An absent owner counts as type 0, so it never carries text.
    const int type = m_pDrawObj ? m_pDrawObj->GetObjType() : 0;
    return type == 1 || type == 2;
}

int CAniKeyed::IsHotkey(int code) const
{
    // A hot key of 0 means none: code 0 then does not match.
    return m_nHotKey != 0 && code == m_nHotKey ? 1 : 0;
}

bool CAniKeyed::ReadHotKeyItems(qovi_stream::FieldReader &r)
{
    // Only the second read's result decides; when it fails nothing is stored.
    int32_t key = 0, modifier = 0;
    r.int32(key);
    if (!r.int32(modifier))
        return false;
    // Both values keep their low byte only and the key takes the modifier in its upper part: key
    // 0x141 with modifier 0x102 gives 0x41 + 256 * 2 = 577.
    m_nModifier = static_cast<int32_t>(static_cast<uint32_t>(modifier) & 0xFFu);
    m_nHotKey = static_cast<int32_t>(static_cast<uint32_t>(key) & 0xFFu) + 256 * m_nModifier;
    return true;
}

namespace ani_report {
namespace {

// The monitor text is sent for every entry; the file, tag and log text only when file is set.
struct Entry {
    Code code;
    const char *monitor;
    const char *file; // source named in the log line; null: no log line
    const char *tag;
    const char *log;
};

// Each code has one entry and the search is linear, so their order does not matter; some codes
// share identical texts.
constexpr Entry kEntries[] = {
    {BlinkHeader, "CAniBlink flag非法", nullptr, nullptr, nullptr},
    {BlinkEvaluate, "CAniBlink expressFloat run error!", "animation/aniblink.cpp", "CAniBlink",
     "CAniBlink ExpressFloat errorCode!"},
    {BrushHeader, "CAniBrush flag非法", nullptr, nullptr, nullptr},
    {BrushNoOwner, "CAniBrush::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {BrushEvaluate, "CAnibrush expressFloat run error", "animation/anibrush.cpp", "CAnibrush ExpressFloat errorCod",
     "erro!"},
    {ClickHeader, "CAniClick flag非法", nullptr, nullptr, nullptr},
    {HMoveHeader, "CAniHMove flag非法", nullptr, nullptr, nullptr},
    {HMoveNoOwner, "CAniHMove::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {HMoveEvaluate, "CAniHMove expressFloat run error", "animation/anihmove.cpp", "CAniHMove ExpressFloat errorCod",
     "error"},
    {InputHeader, "CAniInput flag非法", nullptr, nullptr, nullptr},
    {OutputHeader, "CAniOutput flag非法", nullptr, nullptr, nullptr},
    {OutputNoOwner, "CAniOutput::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {PenHeader, "CAniPen flag非法", nullptr, nullptr, nullptr},
    {PenNoOwner, "CAniPen::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {PenEvaluate, "CAniPen expressFloat run error", "animation/anipen.cpp", "CAniPen",
     "CAniPen ExpressFloat errorCode"},
    {SizeHeader, "CAniSize flag非法", nullptr, nullptr, nullptr},
    {SizeNoOwner, "CAniSize::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {SizeEvaluate, "CAniSize expressFloat run error", "animation/anisize.cpp", "CAniSize",
     "CAniSize ExpressFloat error"},
    {TextColorHeader, "CAniTextColor flag非法", nullptr, nullptr, nullptr},
    {VisibleHeader, "CAniVisible flag非法", nullptr, nullptr, nullptr},
    {VisibleEvaluate, "CAniVisible expressFloat run error", "animation/anivisible.cpp", "CAniVisible",
     "CAniVisible ExpressFloat error"},
    {VisibleNoOwner, "CAniVisible::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {VMoveHeader, "CAniVMove flag非法", nullptr, nullptr, nullptr},
    {VMoveNoOwner, "CAniVMove::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {VMoveEvaluate, "CAniVMove expressFloat run error", "animation/anivmove.cpp", "CAniVMove",
     "CAniVMove ExpressFloat error"},
    {InputSwitchKeyboard, "打开开关型键盘失败！", nullptr, nullptr, nullptr},
    {InputIntegerKeyboard, "打开整型键盘失败！", nullptr, nullptr, nullptr},
    {InputRealKeyboard, "打开数值型键盘失败！", nullptr, nullptr, nullptr},
    {InputTextKeyboard, "打开字符型键盘失败！", nullptr, nullptr, nullptr},
    {OutputSwitchEvaluate, "CAniOutput--script_SvrRunExpressFloat retrun error!", "animation/anioutput.cpp",
     "CAniOutput", "script_SvrRunExpressFloat retrun error!"},
    {OutputNumberEvaluate, "CAniOutput--script_SvrRunExpressFloat retrun error!", "animation/anioutput.cpp",
     "CAniOutput", "script_SvrRunExpressFloat retrun error!"},
    {OutputTextEvaluate, "CAniOutput--script_SvrRunExpressStr retrun error!", "animation/anioutput.cpp", "CAniOutput",
     "script_SvrRunExpressStr retrun error!"},
    {TextColorNoOwner, "CAniTextColor::InitObj failed！para is null!", nullptr, nullptr, nullptr},
    {TextColorEvaluate, "CAniTextColor--script_SvrRunExpressFloat retrun error!", "animation/anitextcolor.cpp",
     "CAniTextColor", "script_SvrRunExpressFloat retrun error!"},
};

} // namespace

void report(Code code, int line)
{
    // Only the first entry with the code is reported; a code with no entry reports nothing.
    for (const Entry &e : kEntries) {
        if (e.code != code)
            continue;
        monitor_report(10, e.code, e.monitor, 1);
        if (e.file)
            logger_printf(10, "Run", e.file, line, 0, kLogError, e.tag, "%s", e.log);
        return;
    }
}

} // namespace ani_report
