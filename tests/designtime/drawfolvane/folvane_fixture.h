#pragma once
// One Folvane.ui object in a record with the stand-in environment, as the
// environment drives it through the exports.
#include "environment.h"
#include "folvane_stream_layout.h"
#include "folvane_module.h"
#include "standin_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace folvane_ui_test {

using Bytes = std::vector<uint8_t>;
using folvane_stream::CurveFields;
using folvane_stream::Faces;
using folvane_stream::FolvaneFields;
using folvane_stream::FolvaneStreamWriter;
using folvane_stream::ItemMark;
using folvane_stream::StreamLayout;

// Loaded once for the whole program, as the environment keeps it loaded.
inline FolvaneModule &Module()
{
    static FolvaneModule module;
    return module;
}

inline Bytes ToBytes(const CByteArray &array)
{
    const BYTE *data = array.GetData();
    return Bytes(data, data + array.GetSize());
}

inline void FromBytes(CByteArray &array, const Bytes &bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

// A file of tests/data; a missing or empty file fails the test.
inline Bytes ReadTestData(const char *name)
{
    const std::string path = std::string(FOLVANE_TEST_DATA_DIR) + "/" + name;
    std::ifstream file(WindowsPath(path.c_str()).c_str(), std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
    EXPECT_FALSE(bytes.empty()) << "cannot read " << path;
    return bytes;
}

// The faces of a new font object in these tests.
inline Faces NewFontFaces()
{
    qovi::common::FontFace face;
    face.language = 2052;
    face.family = "\xE5\xAE\x8B\xE4\xBD\x93"; // 宋体
    face.pixel_size = 12;
    face.weight = 400;
    return {face};
}

// The environment of most of these tests: its new font objects hold the
// one face of NewFontFaces.
inline qovi::designtime::EnvironmentConfig NewFontConfig()
{
    qovi::designtime::EnvironmentConfig config;
    config.new_font_faces = NewFontFaces();
    return config;
}

// Names the first item where two streams differ.
inline ::testing::AssertionResult SameStream(const Bytes &actual, const FolvaneFields &expected)
{
    FolvaneStreamWriter writer;
    const Bytes wanted = writer.stream(expected);
    if (actual == wanted)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < wanted.size() && actual[at] == wanted[at])
        ++at;
    return ::testing::AssertionFailure() << "streams differ from offset " << at << " (" << writer.itemAt(at)
                                         << "); sizes " << actual.size() << " and " << wanted.size();
}

class FolvaneTest : public ::testing::Test {
protected:
    explicit FolvaneTest(qovi::designtime::EnvironmentConfig config = NewFontConfig()) : m_env(std::move(config)) {}

    void SetUp() override
    {
        ASSERT_NE(Module().Handle(), nullptr) << "cannot load " << FOLVANE_UI_PATH;
        m_record = DrawObjDllRecord{nullptr, nullptr, &m_env, nullptr};
    }
    void TearDown() override
    {
        if (m_record.m_pObject != nullptr)
            Module().Exit(&m_record);
    }

    void InitObject()
    {
        ASSERT_EQ(Module().Init(&m_record), 1);
        ASSERT_NE(m_record.m_pObject, nullptr);
    }

    Bytes Store()
    {
        CByteArray bytes;
        EXPECT_EQ(Module().Serialize(&m_record, &bytes, TRUE), TRUE);
        return ToBytes(bytes);
    }

    BOOL Load(const Bytes &stream)
    {
        CByteArray bytes;
        FromBytes(bytes, stream);
        return Module().Serialize(&m_record, &bytes, FALSE);
    }

    // The stream as the test-side writer writes it; the load must succeed.
    void LoadStream(const FolvaneFields &stream) { ASSERT_EQ(Load(FolvaneStreamWriter().stream(stream)), TRUE); }

    // The stream of a new object in this environment: curve names of the
    // resource language, the environment's fonts and host version.
    FolvaneFields DefaultStream() const
    {
        FolvaneFields s;
        s.nameCurves(::GetThreadUILanguage() == 2052 ? "\xE6\x9B\xB2\xE7\xBA\xBF%d" : "Curve%d"); // 曲线%d
        const auto &config = m_env.config();
        s.yMarkFont = s.xMarkFont = config.new_font_faces.value_or(qovi::designtime::StandInFont::default_faces());
        if (config.host_version)
            s.hostVersion = folvane_stream::hostVersion(config.host_version->first, config.host_version->second);
        return s;
    }

    qovi::designtime::StandInEnvironment m_env;
    DrawObjDllRecord m_record{};
};

} // namespace folvane_ui_test
