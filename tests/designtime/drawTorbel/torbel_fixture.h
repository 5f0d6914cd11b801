#pragma once
// Torbel.ui loaded as the environment loads it (LoadLibraryW, exports by
// name), and one of its objects in a record over the stand-in environment.
#include "environment.h"
#include "qoviset_interfaces.h"
#include "standin_font.h"
#include "torbel_stream_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torbel_ui_test {

using Bytes = std::vector<uint8_t>;
using qovi::designtime::EnvironmentConfig;
using qovi::designtime::StandInEnvironment;

// The Windows form (Z:\...) of a path of the build tree.
std::wstring WindowsPath(const char *unixPath);

class PluginModule {
public:
    explicit PluginModule(const char *unixPath);
    ~PluginModule();
    PluginModule(const PluginModule &) = delete;
    PluginModule &operator=(const PluginModule &) = delete;

    HMODULE Handle() const { return m_module; }
    FARPROC Find(const char *name) const { return ::GetProcAddress(m_module, name); }
    template <class Fn>
    Fn Get(const char *name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(Find(name)));
    }

private:
    HMODULE m_module = nullptr;
};

// Loaded once for the whole program, as the environment keeps it loaded.
PluginModule &Torbel();

Bytes ToBytes(const CByteArray &array);
void FromBytes(CByteArray &array, const Bytes &bytes);

// The fields of a new object's stream in a stand-in environment of this
// configuration: the plug-in's framework version, the environment's host
// version and new font objects.
torbel_stream::TorbelFields NewObjectFields(const EnvironmentConfig &config = {});
Bytes StreamOf(const torbel_stream::TorbelFields &fields);

// Names the first item where a stream differs from the layout's stream.
::testing::AssertionResult SameStream(const Bytes &actual, const torbel_stream::TorbelFields &expected);

class TorbelObject : public ::testing::Test {
protected:
    explicit TorbelObject(EnvironmentConfig config = {}) : m_env(config), m_config(std::move(config)) {}
    void SetUp() override;
    void TearDown() override;

    Bytes Store();
    BOOL Load(const Bytes &stream);
    BOOL Load(const torbel_stream::TorbelFields &fields) { return Load(StreamOf(fields)); }
    torbel_stream::TorbelFields Defaults() const { return NewObjectFields(m_config); }

    template <class Fn>
    Fn Export(const char *name) const
    {
        Fn fn = Torbel().Get<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    StandInEnvironment m_env;
    EnvironmentConfig m_config;
    DrawObjDllRecord m_record{};
};

} // namespace torbel_ui_test
