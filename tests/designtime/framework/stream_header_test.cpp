// The stream header through the Serialize export: its bytes, the version
// state it leaves in the object, and the refusal of newer streams.
#include "archive_bytes.h"
#include "export_fixture.h"

#include <cstring>

namespace {

using fwtest::Bytes;
using fwtest::Concat;
using fwtest::Le32;

// Turns a double's bit pattern into eight bytes, low byte first, the order the header stores
// doubles in.
Bytes Le64(double value)
{
    unsigned long long bits = 0;
    std::memcpy(&bits, &value, 8);
    Bytes bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<BYTE>(bits >> (8 * i)));
    return bytes;
}

Bytes ToBytes(const CByteArray &array)
{
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

// Resizes first and then fills element by element, so anything the array held before is replaced.
void FromBytes(CByteArray &array, const Bytes &bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

// Builds the full 20-byte header: two doubles followed by a 4-byte int.
Bytes Header(double framework, double host, int objectVersion)
{
    return Concat({Le64(framework), Le64(host), Le32(objectVersion)});
}

class StreamHeader : public fwtest::ExportTest {
protected:
    // A FALSE result is recorded as a failure, but the bytes are still returned for inspection.
    Bytes Store()
    {
        CByteArray bytes;
        EXPECT_EQ(Serialize(&m_record, &bytes, TRUE), TRUE);
        return ToBytes(bytes);
    }
    // Returns the export's own result so tests can check a refusal.
    BOOL Load(const Bytes &stream)
    {
        CByteArray bytes;
        FromBytes(bytes, stream);
        return Serialize(&m_record, &bytes, FALSE);
    }
};

// Default component: 8 bytes of framework version, 8 of host version built from the environment's
// major and minor floats, and 4 holding GetVersion's 7. The store also records 7 as the stored
// version.
TEST_F(StreamHeader, StoreWritesTheTwentyHeaderBytes)
{
    InitObject();
    const Bytes stream = Store();
    ASSERT_EQ(stream.size(), 20u);
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 8), (Bytes{0x5A, 0x9D, 0x9C, 0xA1, 0xB8, 0x83, 0x0A, 0x40}));
    // major + minor / 100, in double from the two floats.
    EXPECT_EQ(Bytes(stream.begin() + 8, stream.begin() + 16), Le64(double(3.3f) + double(2.5166f) / 100.0));
    EXPECT_EQ(Bytes(stream.begin() + 16, stream.end()), (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(Object()->GetStoredVersion(), 7);
}

// A different revision version changes the first eight bytes. With no host version the middle
// eight hold a fixed value.
TEST_F(StreamHeader, TheOtherRevisionAndAnEnvironmentWithoutVersion)
{
    fwtest::TestRevision().frameworkVersion = 3.325166;
    InitObject();
    m_env.set_host_version(std::nullopt);
    const Bytes stream = Store();
    EXPECT_EQ(stream, Concat({{0x49, 0x2B, 0xBE, 0xA1, 0xF0, 0x99, 0x0A, 0x40},
                              {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF},
                              {7, 0, 0, 0}}));
}

// Storing sets the array to exactly 20 bytes instead of appending to the 100 it held.
TEST_F(StreamHeader, StoreReplacesWhatTheByteArrayHeld)
{
    InitObject();
    CByteArray bytes;
    FromBytes(bytes, Bytes(100, 0xEE));
    EXPECT_EQ(Serialize(&m_record, &bytes, TRUE), TRUE);
    EXPECT_EQ(bytes.GetSize(), 20);
}

// An empty stream is accepted and leaves every value the object was built with.
TEST_F(StreamHeader, LoadingAnEmptyStreamKeepsTheConstructedState)
{
    InitObject();
    EXPECT_EQ(Load({}), TRUE);
    EXPECT_EQ(Object()->GetStoredVersion(), -1);
    EXPECT_EQ(Object()->GetDllVersion(), fwtest::kTestFrameworkVersion);
    EXPECT_EQ(Object()->GetStoredHostVersion(), -1.0);
}

TEST_F(StreamHeader, LoadTakesAllThreeFields)
{
    InitObject();
    EXPECT_EQ(Load(Header(3.05, 3.2, 6)), TRUE);
    EXPECT_EQ(Object()->GetDllVersion(), 3.05);
    EXPECT_EQ(Object()->GetStoredHostVersion(), 3.2);
    EXPECT_EQ(Object()->GetStoredVersion(), 6);
}

// With 18 bytes both doubles are read; the cut int leaves the stored version at -1.
TEST_F(StreamHeader, CutHeaderReadsWhatIsThere)
{
    InitObject();
    Bytes stream = Header(3.2, 3.3, 1);
    stream.resize(18);
    EXPECT_EQ(Load(stream), TRUE);
    EXPECT_EQ(Object()->GetDllVersion(), 3.2);
    EXPECT_EQ(Object()->GetStoredHostVersion(), 3.3);
    EXPECT_EQ(Object()->GetStoredVersion(), -1);
}

TEST_F(StreamHeader, ANarrowerReadTakesTheBytesAWiderOneLeft)
{
    InitObject();
    // Twelve bytes: the host version cannot be read, so the object version
    // is taken from the four bytes that are left.
    Bytes stream = Concat({Header(3.2, 3.3, 1)});
    // Keeps only the framework version's eight bytes before the int is appended.
    stream.resize(8);
    const Bytes four = Le32(5);
    stream.insert(stream.end(), four.begin(), four.end());
    EXPECT_EQ(Load(stream), TRUE);
    EXPECT_EQ(Object()->GetStoredHostVersion(), -1.0);
    EXPECT_EQ(Object()->GetStoredVersion(), 5);
}

struct ObjectVersionCase {
    int streamVersion;
    BOOL loads;
};

class StreamObjectVersion : public StreamHeader, public ::testing::WithParamInterface<ObjectVersionCase> {};

// Versions above the component's 7 make Load return FALSE, but the header has already been taken,
// so the stored and framework versions still match the stream. The values 6 and -5 are below 7 and
// load.
TEST_P(StreamObjectVersion, NewerStreamsAreRefusedAfterTheHeaderIsTaken)
{
    InitObject();
    EXPECT_EQ(Load(Header(3.4, 3.35, GetParam().streamVersion)), GetParam().loads);
    EXPECT_EQ(Object()->GetStoredVersion(), GetParam().streamVersion);
    EXPECT_EQ(Object()->GetDllVersion(), 3.4);
}

INSTANTIATE_TEST_SUITE_P(Versions, StreamObjectVersion,
                         ::testing::Values(ObjectVersionCase{7, TRUE}, ObjectVersionCase{6, TRUE},
                                           ObjectVersionCase{-5, TRUE}, ObjectVersionCase{8, FALSE},
                                           ObjectVersionCase{0x7FFFFFFF, FALSE}));

// After a refused load, every store returns FALSE and leaves the 33 bytes untouched, attempt after
// attempt, while the stored version stays 8.
TEST_F(StreamHeader, AnObjectLoadedFromANewerStreamIsNeverStored)
{
    InitObject();
    ASSERT_EQ(Load(Header(3.4, 3.35, 8)), FALSE);
    const Bytes before(33, 0x5C);
    for (int attempt = 0; attempt < 3; ++attempt) {
        CByteArray bytes;
        FromBytes(bytes, before);
        EXPECT_EQ(Serialize(&m_record, &bytes, TRUE), FALSE) << attempt;
        EXPECT_EQ(ToBytes(bytes), before) << attempt;
    }
    EXPECT_EQ(Object()->GetStoredVersion(), 8);
}

// A load overwrites the framework version, but the next store writes kTestFrameworkVersion and 7
// again and resets the object's framework version.
TEST_F(StreamHeader, StoreAfterLoadResetsTheFrameworkVersion)
{
    InitObject();
    ASSERT_EQ(Load(Header(3.1, 3.2, 3)), TRUE);
    const Bytes stream = Store();
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 8), Le64(fwtest::kTestFrameworkVersion));
    EXPECT_EQ(Bytes(stream.begin() + 16, stream.end()), Le32(7));
    EXPECT_EQ(Object()->GetDllVersion(), fwtest::kTestFrameworkVersion);
}

// SvrGetVersionInfo returns 1 and reports the revision's version, not the one just loaded.
TEST_F(StreamHeader, SvrGetVersionInfoIgnoresTheLoadedVersion)
{
    InitObject();
    ASSERT_EQ(Load(Header(3.325166, 3.3, 1)), TRUE);
    double version = 0;
    EXPECT_EQ(SvrGetVersionInfo(&m_record, &version, nullptr, nullptr), 1);
    EXPECT_EQ(version, fwtest::kTestFrameworkVersion);
}

// ExchangeVersion writes the framework version to out and keeps the passed value as the stored
// host version.
TEST_F(StreamHeader, ExchangeVersionHandsOutTheFrameworkVersion)
{
    InitObject();
    double out = 0;
    EXPECT_EQ(Object()->ExchangeVersion(&out, 3.45), 1);
    EXPECT_EQ(out, fwtest::kTestFrameworkVersion);
    EXPECT_EQ(Object()->GetStoredHostVersion(), 3.45);
}

// SerializeVersions on its own writes just the two doubles. Reading consumes 16 bytes and leaves
// the following int unread, so the stored version stays -1 and no version check applies.
TEST_F(StreamHeader, TheOlderHeaderHasTwoDoublesAndNoCheck)
{
    InitObject();
    COwnerArchive archive(COwnerArchive::modeStore);
    Object()->SerializeVersions(&archive);
    EXPECT_EQ(fwtest::StoredBytes(archive),
              Concat({Le64(fwtest::kTestFrameworkVersion), Le64(double(3.3f) + double(2.5166f) / 100.0)}));

    COwnerArchive loader(COwnerArchive::modeStore);
    fwtest::LoadInto(loader, Concat({Le64(9.5), Le64(8.5), Le32(0x7FFFFFFF)}));
    Object()->SerializeVersions(&loader);
    EXPECT_EQ(Object()->GetDllVersion(), 9.5);
    EXPECT_EQ(Object()->GetStoredHostVersion(), 8.5);
    EXPECT_EQ(Object()->GetStoredVersion(), -1);
    EXPECT_EQ(loader.GetPosition(), 16);
}

} // namespace
