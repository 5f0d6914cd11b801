/*
 * Pins the binary font-face blob that write_font_blob writes and read_font_blob reads back. The
 * golden bytes fix the layout. It starts with four fixed bytes, a little-endian version 1 and a
 * 32-bit face count. Each face then has a 32-bit language, a 32-bit byte count with the family's
 * UTF-8 bytes, 32-bit pixel size and weight, and one flag byte. The reader is all or nothing: it
 * accepts the whole buffer with no bytes left over and replaces the output vector, or it refuses
 * and leaves the vector as it was. Mutated and random inputs check that anything the reader
 * accepts is exactly what the writer would produce for it.
 */
#include "common/host_font_blob.h"

#include <gtest/gtest.h>

#include "common/le_bytes.h"
#include "test_bytes.h"

using namespace qovi::common;
using qovi_common_test::bytes;

namespace {

// Builds a FontFace field by field so each case reads as one call; the three style flags default
// to off.
FontFace face(int32_t language, const std::string &family, int32_t pixel, int32_t weight, bool italic = false,
              bool underline = false, bool strike_out = false)
{
    FontFace f;
    f.language = language;
    f.family = family;
    f.pixel_size = pixel;
    f.weight = weight;
    f.italic = italic;
    f.underline = underline;
    f.strike_out = strike_out;
    return f;
}

const std::string kSongTi = "\xE5\xAE\x8B\xE4\xBD\x93"; // 宋体

// Two faces: {1033, "Arial", 12, 400, underline + strike out}, {2052, 宋体, 16, 700, italic}.
std::vector<uint8_t> two_face_golden()
{
    // Offsets the tests below rely on: face count at 8, the first face's language at 12, its
    // family byte count at 16 and 'Arial' at 20 to 24. Italic alone gives flag 0x01 and underline
    // with strike out gives 0x06, so bits 1 and 2 carry those two. 0x0C, 0x90 0x01 and 0xBC 0x02
    // are 12, 400 and 700.
    return bytes({0x51, 0x46, 0x4E, 0x54, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                  // face 1
                  0x09, 0x04, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 'A', 'r', 'i', 'a', 'l', 0x0C, 0x00, 0x00, 0x00, 0x90,
                  0x01, 0x00, 0x00, 0x06,
                  // face 2
                  0x04, 0x08, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0xE5, 0xAE, 0x8B, 0xE4, 0xBD, 0x93, 0x10, 0x00, 0x00,
                  0x00, 0xBC, 0x02, 0x00, 0x00, 0x01});
}

std::vector<FontFace> two_faces()
{
    return {face(1033, "Arial", 12, 400, false, true, true), face(2052, kSongTi, 16, 700, true)};
}

} // namespace

TEST(HostFontBlob, GoldenOneFace)
{
    // One face costs 23 bytes here (4 language, 4 count, 6 family bytes, 4 pixel size, 4 weight, 1
    // flag), so the blob is 12 + 23 = 35 bytes.
    EXPECT_BYTES(bytes({0x51, 0x46, 0x4E, 0x54, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                        0x04, 0x08, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0xE5, 0xAE, 0x8B, 0xE4,
                        0xBD, 0x93, 0x10, 0x00, 0x00, 0x00, 0xBC, 0x02, 0x00, 0x00, 0x01}),
                 write_font_blob({face(2052, kSongTi, 16, 700, true)}));
}

TEST(HostFontBlob, GoldenTwoFaces)
{
    EXPECT_BYTES(two_face_golden(), write_font_blob(two_faces()));
}

TEST(HostFontBlob, GoldenNoFaces)
{
    // With no faces the blob is just the 12-byte header; reading it must empty the prefilled
    // vector, since the reader replaces rather than appends.
    EXPECT_BYTES(bytes({0x51, 0x46, 0x4E, 0x54, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), write_font_blob({}));
    std::vector<FontFace> faces{face(1, "x", 1, 1)};
    const auto empty = write_font_blob({});
    ASSERT_TRUE(read_font_blob(empty.data(), empty.size(), faces));
    EXPECT_TRUE(faces.empty());
}

TEST(HostFontBlob, DefaultFace)
{
    // A default FontFace is language 1033, an empty family, pixel size 12, weight 400 and no
    // flags, so its family count is zero and no family bytes follow.
    EXPECT_BYTES(bytes({0x51, 0x46, 0x4E, 0x54, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09, 0x04, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x90, 0x01, 0x00, 0x00, 0x00}),
                 write_font_blob({FontFace()}));
}

TEST(HostFontBlob, ReadsTheGolden)
{
    const auto blob = two_face_golden();
    std::vector<FontFace> faces;
    ASSERT_TRUE(read_font_blob(blob.data(), blob.size(), faces));
    EXPECT_EQ(two_faces(), faces);
}

TEST(HostFontBlob, RoundTrips)
{
    // Edge values: an empty family, a 300-byte family, INT32_MIN and INT32_MAX fields, all three
    // flags, and two faces with the same language, which the format allows.
    const std::vector<FontFace> cases[] = {
        {},
        {FontFace()},
        two_faces(),
        {face(-1, "", 0, 0), face(INT32_MAX, std::string(300, 'w'), INT32_MIN, 1000, true, true, true),
         face(2052, "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", 9, 100, false, false, true),
         face(2052, "duplicate language", 10, 900)},
    };
    for (const auto &faces : cases) {
        const auto blob = write_font_blob(faces);
        std::vector<FontFace> back;
        ASSERT_TRUE(read_font_blob(blob.data(), blob.size(), back));
        EXPECT_EQ(faces, back);
    }
}

TEST(HostFontBlob, InvalidFamilyIsWrittenAsValidText)
{
    // The writer turns the NUL and the stray 0xFF each into U+FFFD (EF BF BD), so the reader,
    // which refuses NULs and bad UTF-8, still accepts what was written.
    const auto blob = write_font_blob({face(1033, std::string("A\0\xFF", 3), 12, 400)});
    std::vector<FontFace> back;
    ASSERT_TRUE(read_font_blob(blob.data(), blob.size(), back));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ("A\xEF\xBF\xBD\xEF\xBF\xBD", back[0].family);
}

TEST(HostFontBlob, TruncationAtEveryOffsetIsRefused)
{
    const auto blob = two_face_golden();
    // Every proper prefix, from empty to one byte short, must fail and leave the one-face vector
    // untouched.
    for (size_t n = 0; n < blob.size(); ++n) {
        std::vector<FontFace> faces{FontFace()};
        EXPECT_FALSE(read_font_blob(blob.data(), n, faces)) << "length " << n;
        EXPECT_EQ(std::vector<FontFace>{FontFace()}, faces) << "length " << n;
    }
}

TEST(HostFontBlob, TrailingBytesAreRefused)
{
    auto blob = two_face_golden();
    // One extra byte is enough to refuse, because the reader wants the buffer consumed exactly.
    blob.push_back(0);
    std::vector<FontFace> faces;
    EXPECT_FALSE(read_font_blob(blob.data(), blob.size(), faces));
}

TEST(HostFontBlob, BadHeaderIsRefused)
{
    std::vector<FontFace> faces;
    // Flipping the low bit of any of the first eight bytes spoils the fixed bytes or the version;
    // version 2 is refused outright, as is a null buffer of any claimed size.
    for (size_t i = 0; i < 8; ++i) {
        auto blob = two_face_golden();
        blob[i] ^= 0x01;
        EXPECT_FALSE(read_font_blob(blob.data(), blob.size(), faces)) << "byte " << i;
    }
    auto v2 = two_face_golden();
    v2[4] = 2;
    EXPECT_FALSE(read_font_blob(v2.data(), v2.size(), faces));
    EXPECT_FALSE(read_font_blob(nullptr, 0, faces));
    EXPECT_FALSE(read_font_blob(nullptr, 100, faces));
    EXPECT_TRUE(faces.empty());
}

TEST(HostFontBlob, HostileCountsAreRefused)
{
    std::vector<FontFace> faces;
    // Face counts that the bytes cannot hold (the largest must not allocate 4 G faces).
    for (uint32_t count : {3u, 100u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        auto blob = two_face_golden();
        // Each run starts from a fresh golden and overwrites only the face count at offset 8; a
        // count of 3 runs out of bytes in the middle of a face.
        store_le32(blob.data() + 8, count);
        EXPECT_FALSE(read_font_blob(blob.data(), blob.size(), faces)) << count;
    }
    auto fewer = two_face_golden();
    store_le32(fewer.data() + 8, 1); // one face, then the second as trailing bytes
    EXPECT_FALSE(read_font_blob(fewer.data(), fewer.size(), faces));
    // Family byte counts: negative, larger than the blob, one too large.
    for (uint32_t count : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 6u}) {
        auto blob = two_face_golden();
        // Offset 16 is the first face's family count; 6 pulls one byte of the pixel size into the
        // family and shifts every later field.
        store_le32(blob.data() + 16, count);
        EXPECT_FALSE(read_font_blob(blob.data(), blob.size(), faces)) << count;
    }
    EXPECT_TRUE(faces.empty());
}

TEST(HostFontBlob, ReservedFlagsAndInvalidFamiliesAreRefused)
{
    std::vector<FontFace> faces;
    // The flag byte is the blob's last byte; any bit from 0x08 up is reserved and refused.
    for (uint8_t flags : {0x08, 0x10, 0x80, 0xFF}) {
        auto blob = two_face_golden();
        blob.back() = flags;
        EXPECT_FALSE(read_font_blob(blob.data(), blob.size(), faces)) << int(flags);
    }
    auto bad_utf8 = two_face_golden();
    bad_utf8[20] = 0xFF; // 'A' of "Arial"
    EXPECT_FALSE(read_font_blob(bad_utf8.data(), bad_utf8.size(), faces));
    auto nul = two_face_golden();
    // Offset 21 is the 'r' of 'Arial'; a NUL inside a family is refused even though the byte count
    // still matches.
    nul[21] = 0x00;
    EXPECT_FALSE(read_font_blob(nul.data(), nul.size(), faces));
    EXPECT_TRUE(faces.empty());
}

TEST(HostFontBlob, RandomBytesNeverCrash)
{
    // The fixed seed makes the 20000 rounds the same on every run, so a failure can be replayed.
    qovi_common_test::Lcg rng(20240501);
    const auto golden = two_face_golden();
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<uint8_t> blob;
        if (round % 2 == 0) {
            blob = golden; // flip a few bytes of a valid blob
            // Even rounds mutate the golden: 1 to 3 random bytes are overwritten, then 0 to 2
            // bytes are cut from the end.
            const int flips = 1 + static_cast<int>(rng.next() % 3);
            for (int i = 0; i < flips; ++i)
                blob[rng.next() % blob.size()] = rng.byte();
            blob.resize(blob.size() - rng.next() % 3);
        } else {
            // Odd rounds are 0 to 63 random bytes. About half of those of eight bytes or more get
            // the valid header, so the reader gets past it.
            blob.resize(rng.next() % 64);
            for (auto &b : blob)
                b = rng.byte();
            if (blob.size() >= 8 && rng.next() % 2) {
                const auto header = bytes({0x51, 0x46, 0x4E, 0x54, 0x01, 0x00, 0x00, 0x00});
                std::copy(header.begin(), header.end(), blob.begin());
            }
        }
        std::vector<FontFace> faces;
        if (read_font_blob(blob.data(), blob.size(), faces)) {
            ++accepted;
            EXPECT_EQ(blob, write_font_blob(faces)); // whatever is accepted is canonical
        }
    }
    // At least one round must be accepted, or the canonical check above never ran.
    EXPECT_GT(accepted, 0);
}
