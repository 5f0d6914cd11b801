// Loading Folvane.ui from the build tree.
#include "folvane_module.h"

#include <string>

namespace folvane_ui_test {

std::wstring WindowsPath(const char *unixPath)
{
    // The build path becomes a Windows path on drive Z:, with each '/' turned into a backslash.
    // For example, "/a/b" gives "Z:\a\b".
    std::wstring path = L"Z:";
    for (const char *p = unixPath; *p != '\0'; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

FolvaneModule::FolvaneModule() : m_module(::LoadLibraryW(WindowsPath(FOLVANE_UI_PATH).c_str()))
{
    // If the load fails, every entry pointer keeps its null default, so callers can test Handle()
    // or the entry itself.
    if (m_module == nullptr)
        return;
    // Each export is looked up by its plain name, so an entry the module lacks stays null.
    Init = Get<InitFn>("Init");
    Exit = Get<ExitFn>("Exit");
    Serialize = Get<SerializeFn>("Serialize");
    SvrGetVersionInfo = Get<SvrGetVersionInfoFn>("SvrGetVersionInfo");
    isSupportOperationLog = Get<isSupportOperationLogFn>("isSupportOperationLog");
    GetIcon = Get<GetIconFn>("GetIcon");
    GetObjName = Get<GetObjNameFn>("GetObjName");
    SvrAddDrawObjPropMethodEvent = Get<SvrAddDrawObjPropMethodEventFn>("SvrAddDrawObjPropMethodEvent");
    DrawSet = Get<DrawSetFn>("DrawSet");
    Generate = Get<GenerateFn>("Generate");
    findText = Get<findTextFn>("findText");
    replaceName = Get<replaceNameFn>("replaceName");
    replaceText = Get<replaceTextFn>("replaceText");
    registerProperty = Get<registerPropertyFn>("registerProperty");
    setProperty = Get<setPropertyFn>("setProperty");
    getProperty = Get<getPropertyFn>("getProperty");
}

FolvaneModule::~FolvaneModule()
{
    // The library is freed only if it was loaded.
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

} // namespace folvane_ui_test
