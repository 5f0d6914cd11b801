// The private storage of a run: read the scenario's "storage" member, enter
// the private namespace, create the entries. Entries are created component
// by component without following links, so a link made by an earlier entry
// never redirects a later one out of its root.
#include "storage_setup.h"

#include <QDateTime>
#include <algorithm>
#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "panel_storage.h"
#endif

#include "json_fields.h"
#include "qovi-panel/scenario.h"

namespace qovi_panel {
namespace {

// The same form as the scenario reader's time_format, read here through QLatin1String.
const char time_format[] = "yyyy-M-d hh:mm:ss";

// Relative, not empty, no empty, "." or ".." part.
std::vector<std::string> checked_parts(const std::string &path)
{
    // "a/b" gives {"a", "b"}. Because the loop runs while start <= size, an empty path, "/a",
    // "a//b" and "a/" each produce an empty part and are rejected.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            throw InputError("\"" + path + "\" must be a relative path without empty, \".\" or \"..\" parts");
        parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// A missing "time" gives none, and the entry keeps the time it gets when it is created.
std::optional<int64_t> entry_time(const Json &entry)
{
    const Json *value = member(entry, "time");
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QDateTime time =
            QDateTime::fromString(QString::fromStdString(value->get<std::string>()), QLatin1String(time_format));
        if (!time.isValid())
            throw InputError("\"time\" must have the form yyyy-M-d hh:mm:ss");
        return time.toSecsSinceEpoch();
    }
    return whole_member(entry, "time");
}

StorageEntry parse_entry(const Json &entry)
{
    check_keys(entry, {"folder", "file", "link", "text", "size", "target", "time"});
    StorageEntry e;
    // contains() returns bools, which add up as 0 or 1, so exactly one of the three kinds must be
    // present.
    const int kinds = entry.contains("folder") + entry.contains("file") + entry.contains("link");
    if (kinds != 1)
        throw InputError("an entry has exactly one of \"folder\", \"file\" and \"link\"");
    if (entry.contains("folder")) {
        // Each kind then allows a narrower set of keys, so "target" on a file or "text" on a
        // folder is rejected. A link allows no "time".
        check_keys(entry, {"folder", "time"});
        e.path = string_member(entry, "folder");
    } else if (entry.contains("file")) {
        check_keys(entry, {"file", "text", "size", "time"});
        e.kind = StorageEntry::Kind::file;
        e.path = string_member(entry, "file");
        if (entry.contains("size")) {
            if (entry.contains("text"))
                throw InputError("a file has \"text\" or \"size\", not both");
            e.size = whole_member(entry, "size");
            if (*e.size < 0)
                throw InputError("\"size\" must not be negative");
        } else if (entry.contains("text")) {
            e.text = string_member(entry, "text");
        }
    } else {
        check_keys(entry, {"link", "target"});
        e.kind = StorageEntry::Kind::link;
        e.path = string_member(entry, "link");
        e.target = string_member(entry, "target");
        if (e.target.empty())
            throw InputError("\"target\" must not be empty");
    }
    // The split result is thrown away here; this only checks the path. Creating the entry splits
    // it again.
    checked_parts(e.path);
    e.time = entry_time(entry);
    return e;
}

// A missing root gives no entries. Element errors are prefixed with the root and index, for
// example user_dir[2]: ....
std::vector<StorageEntry> parse_root(const Json &storage, const char *key)
{
    std::vector<StorageEntry> entries;
    const Json *value = member(storage, key);
    if (!value)
        return entries;
    if (!value->is_array())
        throw InputError(std::string("\"") + key + "\" must be a list");
    const Json &list = *value;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object())
            throw InputError(std::string(key) + "[" + std::to_string(i) + "] must be an object");
        try {
            entries.push_back(parse_entry(list[i]));
        } catch (const InputError &e) {
            throw InputError(std::string(key) + "[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return entries;
}

#ifndef _WIN32
// Always returns false, so `call == 0 || fail(...)` yields false with an errno message.
bool fail(std::string &error, const std::string &what)
{
    error = what + ": " + std::strerror(errno);
    return false;
}

// Opens the folder holding the entry, made part by part below the root; a
// part that exists as anything but a real folder (a link too) refuses.
int open_parent(const std::string &root, const std::vector<std::string> &parts, std::string &error)
{
    // Opening the root with O_NOFOLLOW refuses a root that is a link. For "a/b/c" the loop makes
    // and opens "a" and then "b", and returns b's descriptor; "c" is left to the caller.
    int fd = ::open(root.c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fail(error, root);
        return -1;
    }
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // An existing part is accepted here. The openat below then refuses it unless it is a real
        // folder.
        if (::mkdirat(fd, parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
            fail(error, parts[i]);
            ::close(fd);
            return -1;
        }
        const int next = ::openat(fd, parts[i].c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        if (next < 0) {
            fail(error, parts[i] + " (a folder, not a link or file, is needed)");
            return -1;
        }
        fd = next;
    }
    return fd;
}

bool create_entry(const std::string &root, const StorageEntry &entry, std::string &error)
{
    const std::vector<std::string> parts = checked_parts(entry.path);
    const int folder = open_parent(root, parts, error);
    if (folder < 0)
        return false;
    const std::string &name = parts.back();
    bool ok = true;
    switch (entry.kind) {
    // EEXIST is not accepted for the entry itself. So a folder entry fails if an earlier entry
    // already made that folder as a parent.
    case StorageEntry::Kind::folder: ok = ::mkdirat(folder, name.c_str(), 0755) == 0 || fail(error, entry.path); break;
    case StorageEntry::Kind::link:
        ok = ::symlinkat(entry.target.c_str(), folder, name.c_str()) == 0 || fail(error, entry.path);
        break;
    case StorageEntry::Kind::file: {
        // O_EXCL makes creation fail if anything already has this name; O_NOFOLLOW refuses a link
        // at the last part.
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            ok = fail(error, entry.path);
            break;
        }
        // With "size" the file is made that long by ftruncate; otherwise "text" is written in one
        // write, and a short write counts as a failure.
        if (entry.size)
            ok = ::ftruncate(fd, *entry.size) == 0 || fail(error, entry.path);
        else
            ok = ::write(fd, entry.text.data(), entry.text.size()) == static_cast<ssize_t>(entry.text.size()) ||
                 fail(error, entry.path);
        ::close(fd);
        break;
    }
    }
    ::close(folder);
    return ok;
}

// Sets the modification time of an entry that exists. Each folder on the way
// is opened without following links, as when the entry was created.
bool set_time(const std::string &root, const StorageEntry &entry, std::string &error)
{
    const std::vector<std::string> parts = checked_parts(entry.path);
    const int folder = open_parent(root, parts, error);
    if (folder < 0)
        return false;
    // Access and modification times are both set to the entry's time, with zero nanoseconds.
    const struct timespec times[2] = {{static_cast<time_t>(*entry.time), 0}, {static_cast<time_t>(*entry.time), 0}};
    const bool ok = ::utimensat(folder, parts.back().c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ||
                    fail(error, entry.path + " (time)");
    ::close(folder);
    return ok;
}

size_t depth(const StorageEntry &entry)
{
    // Counts slashes, so "a" has depth 0 and "a/b/c" has depth 2.
    return static_cast<size_t>(std::count(entry.path.begin(), entry.path.end(), '/'));
}

// Creates the entries of one root in list order, then gives them their
// times: only once every entry exists, since creating an entry changes the
// time of its folder, and the deepest first.
bool create_root(const std::string &root, const std::vector<StorageEntry> &entries, std::string &error)
{
    for (const StorageEntry &entry : entries)
        if (!create_entry(root, entry, error))
            return false;
    std::vector<const StorageEntry *> timed;
    for (const StorageEntry &entry : entries)
        if (entry.time)
            timed.push_back(&entry);
    // stable_sort keeps list order among equal depths. With "a" and "a/b", "a/b" gets its time
    // first and "a" last.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const StorageEntry *a, const StorageEntry *b) { return depth(*a) > depth(*b); });
    for (const StorageEntry *entry : timed)
        if (!set_time(root, *entry, error))
            return false;
    return true;
}
#endif

} // namespace

// Invalid JSON gives none here and is reported by the scenario reader. A missing "storage" also
// gives none. Errors in "storage" become ScenarioError with the prefix "storage: ".
std::optional<StorageRoots> read_storage(const QByteArray &scenario_text)
{
    Json document;
    try {
        document = qovi::common::parse_json(scenario_text.toStdString());
    } catch (const qovi::common::JsonInputError &) {
        return std::nullopt; // the scenario reader reports it
    }
    const Json *value = member(document, "storage");
    if (!value)
        return std::nullopt;
    try {
        if (!value->is_object())
            throw InputError("must be an object");
        const Json &storage = *value;
        check_keys(storage, {"user_dir", "usb0"});
        return StorageRoots{parse_root(storage, "user_dir"), parse_root(storage, "usb0")};
    } catch (const InputError &e) {
        throw ScenarioError(std::string("storage: ") + e.what());
    }
}

#ifdef _WIN32
// The private roots are a Linux mount namespace; the Windows build runs the
// free curve only, which uses no panel storage.
bool set_up_storage(const StorageRoots &, std::string &error)
{
    // Always fails, whatever the roots hold.
    error = "the Windows build has no private panel storage";
    return false;
}
#else
bool set_up_storage(const StorageRoots &roots, std::string &error)
{
    // The private storage is entered before anything is created. If that fails, its error is
    // returned unchanged.
    if (!qovi::standin::enter_private_storage(error))
        return false;
    // The user root is filled before the USB root. The first failure stops the run, and its error
    // is prefixed with that root's path.
    for (const auto &[root, entries] : {std::make_pair(std::string(qovi::standin::kUserStorageRoot), &roots.user),
                                        std::make_pair(std::string(qovi::standin::kUsbStorageRoot), &roots.usb)}) {
        if (!create_root(root, *entries, error)) {
            error = "storage " + root + ": " + error;
            return false;
        }
    }
    return true;
}

#endif

} // namespace qovi_panel
