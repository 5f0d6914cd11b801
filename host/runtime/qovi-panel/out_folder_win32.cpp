// Windows: component-by-component opens relative to a handle of the output
// folder (NtCreateFile with a root directory), each with
// FILE_OPEN_REPARSE_POINT, so a link or junction already in the folder is
// opened as itself and refused, never followed out of the folder.
#include "out_folder.h"

#include <QDir>
#include <QStringList>

#include <windows.h>
#include <winternl.h>

namespace qovi_panel {
namespace {

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle &operator=(Handle &&other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::string failure(const QString &what, const std::string &why)
{
    return "cannot write " + what.toStdString() + ": " + why;
}

std::string status_text(NTSTATUS status)
{
    switch (status) {
    case static_cast<NTSTATUS>(0xC0000103L): return "a part of the path is not a folder"; // NOT_A_DIRECTORY
    case static_cast<NTSTATUS>(0xC00000BAL): return "it is not a regular file"; // FILE_IS_A_DIRECTORY
    case static_cast<NTSTATUS>(0xC0000022L): return "access denied";
    default: return "status " + QString::number(static_cast<ulong>(status), 16).toStdString();
    }
}

bool is_link(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return !GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// `name` inside `parent`, created when missing, opened as itself even when it
// is a reparse point, and refused then. Answers "" or why it failed.
std::string open_relative(HANDLE parent, const QString &name, ULONG options, ACCESS_MASK access, Handle &out)
{
    std::wstring wide = name.toStdWString();
    UNICODE_STRING text;
    text.Buffer = wide.data();
    text.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, parent, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    const NTSTATUS status =
        NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN_IF,
                     options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (status < 0)
        return status_text(status);
    out = Handle(handle);
    return is_link(handle) ? "it is a symbolic link" : "";
}

bool write_all(HANDLE handle, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

std::string make_folder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    const std::wstring native = QDir::toNativeSeparators(absolute).toStdWString();
    const auto failed = [&](const std::string &why) {
        return "cannot make the folder " + absolute.toStdString() + ": " + why;
    };
    // Each folder on the way below the drive's root, from the top down; one that exists is passed.
    for (size_t at = native.find(L'\\', 3);; at = native.find(L'\\', at + 1)) {
        const std::wstring prefix = native.substr(0, at);
        if (!CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return failed("error " + std::to_string(GetLastError()));
        if (at == std::wstring::npos)
            break;
    }
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed("it exists and is not a folder");
    return {};
}

std::string write_inside(const QString &folder, const QString &relative, const QByteArray &bytes)
{
    const QString shown = QDir(folder).filePath(relative);
    // The output folder itself is the user's choice and may be reached through a link.
    Handle dir(CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(folder).utf16()),
                           FILE_LIST_DIRECTORY | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (dir.get() == INVALID_HANDLE_VALUE)
        return failure(shown, "no such folder");
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString name = parts.takeLast();
    for (const QString &part : parts) {
        Handle next;
        const std::string why = open_relative(dir.get(), part, FILE_DIRECTORY_FILE, FILE_LIST_DIRECTORY, next);
        if (!why.empty())
            return failure(shown, why);
        dir = std::move(next);
    }
    Handle file;
    const std::string why = open_relative(dir.get(), name, FILE_NON_DIRECTORY_FILE, GENERIC_WRITE, file);
    if (!why.empty())
        return failure(shown, why);
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return failure(shown, "it is not a regular file");
    // Truncate only once the target is known to be a regular file.
    if (!SetEndOfFile(file.get()) || !write_all(file.get(), bytes))
        return failure(shown, "write failed");
    return {};
}

} // namespace qovi_panel
