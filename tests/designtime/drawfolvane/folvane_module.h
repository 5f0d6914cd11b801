#pragma once
// Folvane.ui loaded as the environment loads it: LoadLibraryW and exports
// found by name.
#include "qoviset_interfaces.h"

#include <string>

namespace folvane_ui_test {

// The Windows form (Z:\...) of the build's Unix path.
std::wstring WindowsPath(const char *unixPath);

class FolvaneModule {
public:
    FolvaneModule();
    ~FolvaneModule();
    FolvaneModule(const FolvaneModule &) = delete;
    FolvaneModule &operator=(const FolvaneModule &) = delete;

    HMODULE Handle() const { return m_module; }
    FARPROC Find(const char *name) const { return ::GetProcAddress(m_module, name); }

    template <class Fn>
    Fn Get(const char *name) const
    {
        // Through void (*)(): the cast the compiler accepts between function types.
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(Find(name)));
    }

    InitFn Init = nullptr;
    ExitFn Exit = nullptr;
    SerializeFn Serialize = nullptr;
    SvrGetVersionInfoFn SvrGetVersionInfo = nullptr;
    isSupportOperationLogFn isSupportOperationLog = nullptr;
    GetIconFn GetIcon = nullptr;
    GetObjNameFn GetObjName = nullptr;
    SvrAddDrawObjPropMethodEventFn SvrAddDrawObjPropMethodEvent = nullptr;
    DrawSetFn DrawSet = nullptr;
    GenerateFn Generate = nullptr;
    findTextFn findText = nullptr;
    replaceNameFn replaceName = nullptr;
    replaceTextFn replaceText = nullptr;
    registerPropertyFn registerProperty = nullptr;
    setPropertyFn setProperty = nullptr;
    getPropertyFn getProperty = nullptr;

private:
    HMODULE m_module = nullptr;
};

} // namespace folvane_ui_test
