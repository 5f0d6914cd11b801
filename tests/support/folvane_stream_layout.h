#pragma once
// The free-curve property stream's header: the one description that the
// test-side stream writers of both stacks and the cross-stack script
// (through the folvane_stream_header tool) use (portable C++17: no Qt, no
// Win32). The body items follow the header in the writers.
//
//   0   double framework version (3.314317)
//   8   double host version: major + minor / 100 in double, from the two
//       floats the environment answers; -1.0 when it answers none
//   16  int32 object version (332001)
//
// Little-endian throughout.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/le_bytes.h"

namespace folvane_stream {

inline constexpr double kFrameworkVersion = 3.314317;
inline constexpr int32_t kObjectVersion = 332001;
inline constexpr double kNoHostVersion = -1.0;
inline constexpr size_t kHeaderSize = 20;

inline double hostVersion(float major, float minor) { return double(major) + double(minor) / 100.0; }

struct Header {
    double frameworkVersion = kFrameworkVersion;
    double hostVersion = kNoHostVersion;
    int32_t objectVersion = kObjectVersion;
};

// One header item: its name, where it starts and how wide it is.
struct HeaderItem {
    const char *name;
    size_t offset;
    size_t width;
};

inline constexpr HeaderItem kHeaderItems[] = {
    {"header framework version", 0, 8},
    {"header host version", 8, 8},
    {"header object version", 16, 4},
};

// The bytes of one header item (index into kHeaderItems).
inline std::vector<uint8_t> headerItemBytes(const Header &h, size_t index)
{
    std::vector<uint8_t> out;
    if (index == 0)
        qovi::common::append_le_double(out, h.frameworkVersion);
    else if (index == 1)
        qovi::common::append_le_double(out, h.hostVersion);
    else
        qovi::common::append_le_i32(out, h.objectVersion);
    return out;
}

} // namespace folvane_stream
