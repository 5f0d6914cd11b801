// Qovi_GetFilePath and Qovi_ConvertToAbsPath: one acceptance rule. A path is
// acceptable when, with "." and ".." and every symbolic link resolved, it
// names an existing regular file inside one of the allowed folders. A
// relative path is taken relative to the first allowed folder.
#include "qovi_tools.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#ifdef _WIN32
#include <QString>
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

struct Paths {
    std::vector<std::string> folders;
    std::map<PathCall, int> injected;
};

Paths &paths()
{
    static Paths p;
    return p;
}

#ifdef _WIN32
// What realpath(3) answers, from the path of the opened file or folder, with
// '/' as separator: "Z:/folder/file"; and whether that is a regular file.
bool resolve(const std::string &path, std::string &out, bool &regular)
{
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    const HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= final.size())
        return false;
    QString text = QString::fromWCharArray(final.data(), static_cast<int>(length));
    if (text.startsWith(QLatin1String("\\\\?\\")))
        text.remove(0, 4);
    out = text.replace(QLatin1Char('\\'), QLatin1Char('/')).toStdString();
    struct stat st {};
    regular = stat(out.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

bool is_absolute(const std::string &path)
{
    return path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
}
#else
// What realpath(3) answers, or false when the path does not
// resolve; and whether that is a regular file. Each name is looked at once,
// with lstat: a link is read and its target walked in its place, a name
// with more after it must be a folder, ".." leaves the folder walked last.
bool resolve(const std::string &path, std::string &out, bool &regular)
{
    constexpr int kMaxLinks = 40; // as many as the system follows
    std::string pending = path[0] == '/' ? path : detail::current_directory() + "/" + path; // still to walk
    if (pending[0] != '/')
        return false; // no current folder to start from
    std::string walked; // resolved so far; empty for "/"
    struct stat node {};
    bool nodeKnown = false; // node is walked's
    int links = 0;
    size_t at = 0;
    for (;;) {
        while (at < pending.size() && pending[at] == '/')
            ++at;
        if (at == pending.size())
            break;
        const size_t end = std::min(pending.find('/', at), pending.size());
        const std::string name = pending.substr(at, end - at);
        at = end;
        if (name == "." || name == "..") {
            if (name == "..")
                walked.erase(std::min(walked.rfind('/'), walked.size()));
            nodeKnown = false;
            continue;
        }
        std::string next = walked + "/" + name;
        if (lstat(next.c_str(), &node) != 0)
            return false;
        if (S_ISLNK(node.st_mode)) {
            char target[PATH_MAX];
            const ssize_t length = readlink(next.c_str(), target, sizeof target);
            if (++links > kMaxLinks || length <= 0 || length == static_cast<ssize_t>(sizeof target))
                return false;
            pending = std::string(target, static_cast<size_t>(length)) + pending.substr(at);
            at = 0;
            if (target[0] == '/')
                walked.clear();
            nodeKnown = false;
            continue;
        }
        if (at < pending.size() && !S_ISDIR(node.st_mode))
            return false; // a name followed by "/" that is no folder
        walked = std::move(next);
        nodeKnown = true;
    }
    out = walked.empty() ? "/" : walked;
    if (out.size() >= PATH_MAX)
        return false;
    if (!nodeKnown && stat(out.c_str(), &node) != 0)
        return false;
    regular = S_ISREG(node.st_mode);
    return true;
}

bool is_absolute(const std::string &path)
{
    return path[0] == '/';
}
#endif

bool inside(const std::string &path, const std::string &folder)
{
    if (folder == "/")
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool inside_allowed(const std::string &resolved)
{
    for (const std::string &folder : paths().folders) {
        // Every leading folder of a resolved path is itself resolved, so a
        // folder that leads it textually needs no resolving of its own.
        if (!folder.empty() && folder[0] == '/' && inside(resolved, folder))
            return true;
        std::string root;
        bool regular = false;
        if (resolve(folder, root, regular) && inside(resolved, root))
            return true;
    }
    return false;
}

int check(const std::string &path, std::string &resolved)
{
    if (path.empty())
        return path_empty;
    // A NUL would make the checked path differ from the text the caller keeps.
    if (path.find('\0') != std::string::npos)
        return path_not_found;
    if (!is_absolute(path) && paths().folders.empty())
        return path_outside;
    const std::string candidate = is_absolute(path) ? path : paths().folders.front() + "/" + path;
    bool regular = false;
    if (!resolve(candidate, resolved, regular))
        return path_not_found;
    if (!inside_allowed(resolved))
        return path_outside;
    return regular ? path_ok : path_not_file;
}

int injected(PathCall call)
{
    const auto it = paths().injected.find(call);
    return it == paths().injected.end() ? 0 : it->second;
}

} // namespace

namespace detail {

void reset_paths()
{
    paths() = Paths();
    paths().folders.push_back(current_directory());
}

} // namespace detail

void set_allowed_folders(const std::vector<std::string> &folders)
{
    paths().folders = folders;
}

void inject_path_failure(PathCall call, int code)
{
    if (code == 0)
        paths().injected.erase(call);
    else
        paths().injected[call] = code;
}

} // namespace standin
} // namespace qovi

using namespace qovi::standin;

int Qovi_GetFilePath(std::string &path)
{
    if (const int code = injected(PathCall::get_file_path))
        return code;
    std::string resolved;
    return check(path, resolved);
}

int Qovi_ConvertToAbsPath(std::string &path)
{
    if (const int code = injected(PathCall::convert_to_abs_path))
        return code;
    std::string resolved;
    const int result = check(path, resolved);
    if (result != path_ok)
        return result;
    if (resolved == path)
        return path_ok;
    path = resolved;
    return path_rewritten;
}
