// Loading Torbel.ui from the build tree and the object fixture.
#include "torbel_fixture.h"

namespace torbel_ui_test {

std::wstring WindowsPath(const char *unixPath)
{
    std::wstring path = L"Z:";
    for (const char *p = unixPath; *p != '\0'; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// A failed load leaves m_module null, and SetUp reports that through Handle().
PluginModule::PluginModule(const char *unixPath) : m_module(::LoadLibraryW(WindowsPath(unixPath).c_str())) {}

PluginModule::~PluginModule()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

// The function-local static loads on the first call and is freed only at program exit, so every
// test shares one module and whatever state it keeps.
PluginModule &Torbel()
{
    static PluginModule module(TORBEL_UI_PATH);
    return module;
}

Bytes ToBytes(const CByteArray &array)
{
    const BYTE *data = array.GetData();
    return Bytes(data, data + array.GetSize());
}

void FromBytes(CByteArray &array, const Bytes &bytes)
{
    // Sizes the array before copying, so an empty vector leaves an empty array.
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

// Starts from the layout's defaults and sets only what depends on the plug-in and the environment:
// the framework version, the host version or its no-version marker, and the three fonts.
torbel_stream::TorbelFields NewObjectFields(const EnvironmentConfig &config)
{
    torbel_stream::TorbelFields f;
    f.frameworkVersion = 3.325166;
    f.hostVersion = config.host_version
                        ? stream_items::hostVersion(config.host_version->first, config.host_version->second)
                        : stream_items::kNoHostVersion;
    f.titleFont = f.fileFont = f.iconFont = qovi::designtime::StandInFont::default_faces();
    return f;
}

Bytes StreamOf(const torbel_stream::TorbelFields &fields)
{
    torbel_stream::TorbelStreamWriter writer;
    return writer.stream(fields);
}

::testing::AssertionResult SameStream(const Bytes &actual, const torbel_stream::TorbelFields &expected)
{
    torbel_stream::TorbelStreamWriter writer;
    const Bytes wanted = writer.stream(expected);
    if (actual == wanted)
        return ::testing::AssertionSuccess();
    // Finds the first differing offset, which is the shorter size when one stream is a prefix of
    // the other. The last mark covering that offset names the item; past every mark it stays "the
    // end".
    size_t at = 0;
    while (at < actual.size() && at < wanted.size() && actual[at] == wanted[at])
        ++at;
    std::string item = "the end";
    for (const auto &mark : writer.marks())
        if (at >= mark.begin && at < mark.end)
            item = mark.item;
    return ::testing::AssertionFailure() << "streams differ from offset " << at << " (" << item << "); sizes "
                                         << actual.size() << " and " << wanted.size();
}

void TorbelObject::SetUp()
{
    ASSERT_NE(Torbel().Handle(), nullptr) << "cannot load " << TORBEL_UI_PATH;
    // The record is rebuilt on every SetUp with only the environment set, and Init must fill
    // m_pObject.
    m_record = DrawObjDllRecord{nullptr, nullptr, &m_env, nullptr};
    ASSERT_EQ(Export<InitFn>("Init")(&m_record), 1);
    ASSERT_NE(m_record.m_pObject, nullptr);
}

void TorbelObject::TearDown()
{
    // Calls Exit only when Init gave an object. The cut test calls TearDown itself and clears the
    // pointer before calling Init again.
    if (m_record.m_pObject != nullptr)
        Export<ExitFn>("Exit")(&m_record);
}

Bytes TorbelObject::Store()
{
    CByteArray bytes;
    // TRUE makes Serialize write the object into the array; Load passes FALSE to read from it.
    EXPECT_EQ(Export<SerializeFn>("Serialize")(&m_record, &bytes, TRUE), TRUE);
    return ToBytes(bytes);
}

BOOL TorbelObject::Load(const Bytes &stream)
{
    CByteArray bytes;
    FromBytes(bytes, stream);
    return Export<SerializeFn>("Serialize")(&m_record, &bytes, FALSE);
}

} // namespace torbel_ui_test
