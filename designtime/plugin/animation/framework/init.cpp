// Init: creates or finds the component object and checks that the
// environment is at least the version this framework needs.
#include "framework_private.h"

#include "framework_revision.h"

#include <cmath>
#include <cwchar>

namespace {

const wchar_t kRequiredHostVersion[] = L"3.3.2.5166";

struct FourPartVersion {
    int part[4] = {0, 0, 0, 0};
};

FourPartVersion ParseVersion(const CString &text)
{
    FourPartVersion version;
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        const int dot = i < 3 ? text.Find(L'.', start) : -1;
        const CString piece = dot < 0 ? text.Mid(start) : text.Mid(start, dot - start);
        version.part[i] = static_cast<int>(std::wcstol(piece, nullptr, 10));
        if (dot < 0)
            break;
        start = dot + 1;
    }
    return version;
}

// "a.b" read back as a decimal number, in single precision.
float DecimalOf(int whole, int fraction)
{
    CString text;
    text.Format(L"%d.%d", whole, fraction);
    return static_cast<float>(std::wcstod(text, nullptr));
}

// The two-float form: major against a.b, and within 0.01 of it minor
// against c.d, all in single precision.
BOOL AcceptTwoFloatVersion(float major, float minor, const FourPartVersion &required)
{
    const float requiredMajor = DecimalOf(required.part[0], required.part[1]);
    const float requiredMinor = DecimalOf(required.part[2], required.part[3]);
    if (requiredMajor > major)
        return 0;
    if (std::fabs(major - requiredMajor) < 0.01f && requiredMinor > minor)
        return 0;
    return 1;
}

BOOL AcceptFourPartVersion(const FourPartVersion &host, const FourPartVersion &required)
{
    for (int i = 0; i < 4; ++i)
        if (host.part[i] != required.part[i])
            return host.part[i] > required.part[i] ? 1 : 0;
    return 1;
}

CString DisplayName()
{
    CString name = L"unkown animation";
    GetObjName(&name);
    return name;
}

BOOL CheckHostVersion(IQoviSet &qoviSet)
{
    const FourPartVersion required = ParseVersion(kRequiredHostVersion);
    const double frameworkVersion = ThisFrameworkRevision().frameworkVersion;
    CString line;

    float major = 0.0f;
    float minor = 0.0f;
    const BOOL hasTwoFloatVersion = qoviSet.GetHostVersion(&major, &minor);
    const CString name = DisplayName();
    if (hasTwoFloatVersion) {
        line.Format(L"Check ActiveX animation:The QoviPro is the version %f.%f, the %s is the version %f.\n", major,
                    minor, name, frameworkVersion);
        ::OutputDebugStringW(line);
        return AcceptTwoFloatVersion(major, minor, required);
    }

    FourPartVersion host;
    qoviSet.GetHostVersionEx(&host.part[0], &host.part[1], &host.part[2], &host.part[3]);
    line.Format(L"Check ActiveX animation:The QoviPro is the version %d.%d.%d.%d, the %s is the version %f.\n",
                host.part[0], host.part[1], host.part[2], host.part[3], name, frameworkVersion);
    ::OutputDebugStringW(line);
    return AcceptFourPartVersion(host, required);
}

} // namespace

extern "C" BOOL Init(DrawObjDllRecord *record)
{
    if (record == nullptr || record->m_pQoviSet == nullptr)
        return FALSE;
    try {
        CDrawObjDll *object = CreateDrawObjDll(record);
        if (object == nullptr)
            return FALSE;
        object->SetObjRecord(record);
        // An object made before a failed check stays in the record.
        return CheckHostVersion(*record->m_pQoviSet);
    } catch (int code) {
        // 1111: no environment interface or no font object for the component.
        return code == 1111 ? 0 : 1;
    }
}
