// Checks the header of a saved free-curve stream against the layout:
//   folvane_stream_header STREAM MAJOR MINOR   an environment answering MAJOR and MINOR
//   folvane_stream_header STREAM none          an environment answering no host version
// Exit 0 when every header item holds the expected bytes; otherwise exit 1
// with each item that differs, its bytes and the expected ones.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "folvane_stream_layout.h"

namespace {

std::string hex(const uint8_t *bytes, size_t count)
{
    std::string text;
    char cell[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof cell, i ? " %02x" : "%02x", bytes[i]);
        text += cell;
    }
    return text;
}

bool readFloat(const char *text, float &value)
{
    char *end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char **argv)
{
    folvane_stream::Header expected;
    float major = 0, minor = 0;
    if (argc == 3 && std::strcmp(argv[2], "none") == 0) {
        expected.hostVersion = folvane_stream::kNoHostVersion;
    } else if (argc == 4 && readFloat(argv[2], major) && readFloat(argv[3], minor)) {
        expected.hostVersion = folvane_stream::hostVersion(major, minor);
    } else {
        std::fprintf(stderr, "usage: folvane_stream_header STREAM (MAJOR MINOR | none)\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<uint8_t> stream(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
    if (stream.size() < folvane_stream::kHeaderSize) {
        std::printf("%s: %zu bytes, shorter than the header\n", argv[1], stream.size());
        return 1;
    }
    int status = 0;
    for (size_t i = 0; i < std::size(folvane_stream::kHeaderItems); ++i) {
        const folvane_stream::HeaderItem &item = folvane_stream::kHeaderItems[i];
        const std::vector<uint8_t> wanted = folvane_stream::headerItemBytes(expected, i);
        if (std::memcmp(stream.data() + item.offset, wanted.data(), item.width) != 0) {
            std::printf("%s at %zu is %s, expected %s\n", item.name, item.offset,
                        hex(stream.data() + item.offset, item.width).c_str(), hex(wanted.data(), item.width).c_str());
            status = 1;
        }
    }
    return status;
}
