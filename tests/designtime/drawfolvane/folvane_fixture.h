#pragma once
// One Folvane.ui object in a record with a test environment, as the
// environment drives it through the exports.
#include "blob_environment.h"
#include "expected_stream.h"
#include "folvane_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace folvane_ui_test {

using Bytes = std::vector<uint8_t>;

// Loaded once for the whole program, as the environment keeps it loaded.
inline FolvaneModule& Module()
{
    static FolvaneModule module;
    return module;
}

inline Bytes ToBytes(const CByteArray& array)
{
    const BYTE* data = array.GetData();
    return Bytes(data, data + array.GetSize());
}

inline void FromBytes(CByteArray& array, const Bytes& bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) array[static_cast<INT_PTR>(i)] = bytes[i];
}

// A file of tests/data; a missing or empty file fails the test.
inline Bytes ReadTestData(const char* name)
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

// Names the first item where two streams differ.
inline ::testing::AssertionResult SameStream(const Bytes& actual, const Stream& expected)
{
    StreamWriter writer;
    const Bytes wanted = writer.Write(expected);
    if (actual == wanted) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < wanted.size() && actual[at] == wanted[at]) ++at;
    return ::testing::AssertionFailure() << "streams differ from offset " << at << " (" << writer.ItemAt(at)
                                         << "); sizes " << actual.size() << " and " << wanted.size();
}

class FolvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Module().Handle(), nullptr) << "cannot load " << FOLVANE_UI_PATH;
        m_env.m_newFontFaces = NewFontFaces();
        m_record = DrawObjDllRecord{nullptr, nullptr, &m_env, nullptr};
    }
    void TearDown() override
    {
        if (m_record.m_pObject != nullptr) Module().Exit(&m_record);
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

    BOOL Load(const Bytes& stream)
    {
        CByteArray bytes;
        FromBytes(bytes, stream);
        return Module().Serialize(&m_record, &bytes, FALSE);
    }

    // The stream of a new object in this environment: curve names of the
    // resource language, the environment's fonts and host version.
    Stream DefaultStream() const
    {
        Stream s;
        s.NameCurves(::GetThreadUILanguage() == 2052 ? "\xE6\x9B\xB2\xE7\xBA\xBF%d" : "Curve%d"); // 曲线%d
        s.yMarkFont = s.xMarkFont = m_env.m_newFontFaces;
        if (m_env.m_hasHostVersion)
            s.hostVersion = folvane_stream::hostVersion(m_env.m_major, m_env.m_minor);
        return s;
    }

    BlobEnvironment m_env;
    DrawObjDllRecord m_record{};
};

} // namespace folvane_ui_test
