#pragma once
// The scenario's "storage" member: the panel's two storage roots, private to
// the run. qovi-panel reads it before Qt starts, moves into a mount namespace
// of its own (see panel_storage.h of the stand-in host) and creates the
// folders, files and links under "/storage/user_dir" and "/media/usb0" there.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qovi_panel {

struct StorageEntry {
    enum class Kind { folder, file, link };
    Kind kind = Kind::folder;
    std::string path; // relative to its root, no "." or ".." parts
    std::string text; // file: the bytes, UTF-8
    std::optional<int64_t> size; // file: a sparse file of this many bytes instead of text
    std::string target; // link: what it points to, as written
    std::optional<int64_t> time; // folder or file: modification time, seconds since 1970
};

struct StorageRoots {
    std::vector<StorageEntry> user; // under /storage/user_dir
    std::vector<StorageEntry> usb; // under /media/usb0
};

// The "storage" member of the scenario text, none when the text has no such
// member (or is no JSON object: the scenario reader reports that). Throws
// ScenarioError for a member of the wrong shape.
std::optional<StorageRoots> read_storage(const QByteArray &scenario_text);

// Enters the private storage and creates the entries in order. Must run
// before Qt starts a thread. False, and why, when it cannot.
bool set_up_storage(const StorageRoots &roots, std::string &error);

} // namespace qovi_panel
