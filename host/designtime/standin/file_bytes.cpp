// Whole-file I/O through the wide C runtime functions.
#include "file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qovi {
namespace designtime {
namespace {

struct FileCloser {
    // unique_ptr calls the deleter only for a non-null pointer, so a failed open closes nothing.
    void operator()(FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Reads errno at once, so it must run right after the failing C call; the message is "<what>
// <shown>: " followed by strerror's text.
std::string failure(const char *what, const std::string &shown)
{
    return std::string(what) + " " + shown + ": " + std::strerror(errno);
}

} // namespace

bool read_file_bytes(const std::filesystem::path &file, const std::string &shown, std::vector<uint8_t> &bytes,
                     std::string &error)
{
    std::error_code ec;
    // The error_code form keeps is_directory from throwing; on an error it gives false and the
    // open below reports the failure.
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read " + shown + ": it is a folder";
        return false;
    }
    File f(_wfopen(file.c_str(), L"rb"));
    if (!f) {
        error = failure("cannot read", shown);
        return false;
    }
    // Filling a local vector leaves the caller's bytes untouched on any failure.
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    size_t n;
    // Reads in 64 KiB chunks until fread returns 0, which is either end of file or an error;
    // ferror tells the two apart.
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        out.insert(out.end(), buffer, buffer + n);
    if (std::ferror(f.get())) {
        error = failure("cannot read", shown);
        return false;
    }
    bytes = std::move(out);
    return true;
}

bool write_file_bytes(const std::filesystem::path &file, const std::string &shown, const std::vector<uint8_t> &bytes,
                      std::string &error)
{
    File f(_wfopen(file.c_str(), L"wb"));
    if (!f) {
        error = failure("cannot write", shown);
        return false;
    }
    // An empty vector skips fwrite and leaves an empty file.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        error = failure("cannot write", shown);
        return false;
    }
    // release hands the stream to fclose so the deleter cannot close it again, and fclose's result
    // catches buffered data that failed to reach the file.
    if (std::fclose(f.release()) != 0) {
        error = failure("cannot write", shown);
        return false;
    }
    return true;
}

} // namespace designtime
} // namespace qovi
