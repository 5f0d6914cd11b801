// Qovi_GetFilePath and Qovi_ConvertToAbsPath: one acceptance rule. A path is
// acceptable when, with "." and ".." and every symbolic link resolved, it
// names an existing regular file inside one of the allowed folders. A
// relative path is taken relative to the first allowed folder.
#include "qovi_tools.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sys/stat.h>
#ifdef _WIN32
#include <QString>
#include <algorithm>
#include <windows.h>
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
// '/' as separator: "Z:/folder/file".
bool resolve(const std::string &path, std::string &out)
{
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    const HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    return true;
}

bool is_absolute(const std::string &path)
{
    return path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
}
#else
// realpath(3), or false when the path does not resolve.
bool resolve(const std::string &path, std::string &out)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return false;
    out = resolved.get();
    return true;
}

bool is_absolute(const std::string &path) { return path[0] == '/'; }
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
        if (resolve(folder, root) && inside(resolved, root))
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
    if (!resolve(candidate, resolved))
        return path_not_found;
    if (!inside_allowed(resolved))
        return path_outside;
    struct stat st {};
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return path_not_file;
    return path_ok;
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

void set_allowed_folders(const std::vector<std::string> &folders) { paths().folders = folders; }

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
