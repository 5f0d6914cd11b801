#pragma once
// Where the runtime tests find the streams that the design-time plug-ins
// saved under qoviset.exe (tests/cross, Windows build): the folder
// QOVI_CROSS_STREAMS. Without it the tests skip, unless
// QOVI_CROSS_STREAMS_REQUIRED=1 (scripts/test), which makes a missing folder
// or file a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace cross_streams {

enum class Folder { use, skip, fail };

// dir: QOVI_CROSS_STREAMS; required: QOVI_CROSS_STREAMS_REQUIRED.
inline Folder folderRule(const char *dir, const char *required, bool fileThere)
{
    const bool mustRun = required && std::string(required) == "1";
    if (!dir || !*dir)
        return mustRun ? Folder::fail : Folder::skip;
    return fileThere ? Folder::use : Folder::fail;
}

// One saved stream: FILE of the folder (SUBFOLDER/FILE when given), read from
// QOVI_CROSS_STREAMS, and what a test does when it is not there. saveTest
// names the Windows build's test that writes it.
struct SavedStream {
    Folder rule;
    std::string path;
    std::vector<uint8_t> bytes;
    std::string message; // why the test skips or fails
};

inline std::vector<uint8_t> readFile(const std::string &path);

inline SavedStream savedStream(const std::string &file, const char *saveTest)
{
    const char *dir = std::getenv("QOVI_CROSS_STREAMS");
    SavedStream s;
    s.path = std::string(dir ? dir : "") + "/" + file;
    s.bytes = readFile(s.path);
    s.rule = folderRule(dir, std::getenv("QOVI_CROSS_STREAMS_REQUIRED"), !s.bytes.empty());
    if (s.rule == Folder::skip)
        s.message = "QOVI_CROSS_STREAMS is not set: no streams of the Windows build to read "
                    "(scripts/test sets it to BUILD/windows/cross-streams)";
    else if (!dir || !*dir)
        s.message = "QOVI_CROSS_STREAMS_REQUIRED=1 but QOVI_CROSS_STREAMS is not set";
    else
        s.message = "no design-time stream " + s.path + " (the Windows build's test " + saveTest + " writes it)";
    return s;
}

// For a test's SetUp: the saved stream FILE into path and bytes. A missing
// folder or file skips the test or fails it, as folderRule says, and either
// way the test body does not run.
inline void takeSavedStream(const std::string &file, const char *saveTest, std::string &path,
                            std::vector<uint8_t> &bytes)
{
    const SavedStream saved = savedStream(file, saveTest);
    if (saved.rule == Folder::skip)
        GTEST_SKIP() << saved.message;
    if (saved.rule == Folder::fail)
        FAIL() << saved.message;
    path = saved.path;
    bytes = saved.bytes;
}

// A file's bytes; empty when it cannot be read.
inline std::vector<uint8_t> readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
}

inline std::string hexOf(const std::vector<uint8_t> &bytes, size_t begin, size_t end)
{
    std::ostringstream out;
    for (size_t i = begin; i < end && i < bytes.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", bytes[i]);
        out << (i == begin ? "" : " ") << byte;
    }
    return out.str();
}

// The first item (of a layout writer's marks: item, begin, end) whose bytes
// differ between the saved stream and the layout's, described; empty when
// every item agrees. The later offsets would all be off, so only the first.
template <class Marks>
std::string firstItemDifference(const std::vector<uint8_t> &saved, const std::vector<uint8_t> &layout,
                                const Marks &marks)
{
    for (const auto &mark : marks) {
        const std::string ours = hexOf(saved, mark.begin, mark.end);
        const std::string theirs = hexOf(layout, mark.begin, mark.end);
        if (ours != theirs)
            return mark.item + " at offset " + std::to_string(mark.begin) + ": design-time bytes [" + ours +
                   "], layout [" + theirs + "]";
    }
    return {};
}

} // namespace cross_streams
