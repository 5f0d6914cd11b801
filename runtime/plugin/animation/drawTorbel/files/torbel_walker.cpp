// The handle-based tree walk: an explicit stack of open folders, each with
// its entries read once when it is entered.
#include "files/torbel_walker.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <utility>
#include <vector>

#include "listing/torbel_folder_names.h"
#include "files/torbel_gates.h"
#include "files/torbel_syscalls.h"

namespace torbel_walk {
namespace {

using torbel_fd::UniqueFd;
using torbel_roots::ConfinedEntry;
using torbel_roots::RootIdentity;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct Item {
    QByteArray name;
    QString text; // the name as the user sees it; filled when the folder is sorted
    struct stat info {};
    bool mountRoot = false;

    bool isFolder() const { return S_ISDIR(info.st_mode); }
};

struct Frame {
    UniqueFd fd;
    QByteArray name; // in the folder below which it was entered
    QString path; // for search results
    std::vector<Item> items;
    size_t next = 0;
};

enum class Order { none, foldersFirstByName };

// Folders first, then by name, as the browser lists them.
bool listedBefore(const Item &a, const Item &b)
{
    if (a.isFolder() != b.isFolder())
        return a.isFolder();
    return a.text.compare(b.text) < 0;
}

// Reads the folder's entries once, each looked up without following it.
// An entry gone by the time it is looked up is left out.
bool readItems(Frame &frame, Order order)
{
    const bool ok = torbel_folder::forEachName(frame.fd.get(), [&](const char *name) {
        if (torbel_folder::isDotOrDotDot(name))
            return true;
        Item item;
        item.name = QByteArray(name);
        torbel_sys::Node node;
        if (torbel_sys::lookUp(frame.fd.get(), name, node) != 0)
            return errno == ENOENT;
        item.info = node.info;
        item.mountRoot = node.mountRoot;
        frame.items.push_back(std::move(item));
        return true;
    });
    if (ok && order == Order::foldersFirstByName) {
        for (Item &item : frame.items)
            item.text = QFile::decodeName(item.name);
        std::sort(frame.items.begin(), frame.items.end(), listedBefore);
    }
    return ok;
}

// What a visitor does with one entry.
enum class Visit { next, enter, fail };

struct Visitor {
    // Entries the visitor passes over unseen; empty when it sees them all.
    std::function<bool(const Item &item)> ignores;
    std::function<Visit(const Frame &folder, const Item &item)> entry;
    // An entry looked up as a folder that is something else when entered.
    std::function<bool(const Frame &folder, const Item &item)> replaced;
    // A folder that has been walked completely, with the folder holding it.
    std::function<bool(const Frame &holder, Frame &done)> left;
};

enum class Entered { ok, gone, replaced, fail };

Entered enter(const Frame &holder, const Item &item, const RootIdentity &roots, dev_t rootDev, Frame &child)
{
    child.fd = UniqueFd(torbel_sys::openat(holder.fd.get(), item.name.constData(), kFolderFlags));
    if (!child.fd.valid()) {
        if (errno == ENOENT)
            return Entered::gone;
        return errno == ELOOP || errno == ENOTDIR ? Entered::replaced : Entered::fail;
    }
    torbel_sys::Node node;
    if (torbel_sys::lookUp(child.fd.get(), "", node) != 0 || roots.guards(node.info) ||
        !torbel_roots::staysOnRoot(node.info, node.mountRoot, rootDev))
        return Entered::fail;
    child.name = item.name;
    child.path = holder.path + QLatin1Char('/') + item.text;
    return Entered::ok;
}

// Walks the tree below `start`, on the file system `rootDev`, depth first.
// False when a visitor fails, a folder cannot be read, a root, another file
// system or a mount is met, or the depth bound is reached.
bool walk(UniqueFd start, dev_t rootDev, const QString &path, Order order, const RootIdentity &roots,
          const Visitor &visitor)
{
    std::vector<Frame> stack(1);
    stack.back().fd = std::move(start);
    stack.back().path = path;
    if (!stack.back().fd.valid() || !readItems(stack.back(), order))
        return false;
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next == top.items.size()) {
            Frame done = std::move(top);
            stack.pop_back();
            if (!stack.empty() && visitor.left && !visitor.left(stack.back(), done))
                return false;
            continue;
        }
        const Item &item = top.items[top.next++];
        if (visitor.ignores && visitor.ignores(item))
            continue;
        if (!torbel_roots::staysOnRoot(item.info, item.mountRoot, rootDev))
            return false;
        torbel_gates::beforeAction(top.fd.get(), item.name);
        const Visit visit = visitor.entry(top, item);
        if (visit == Visit::fail)
            return false;
        if (visit == Visit::next)
            continue;
        if (stack.size() > static_cast<size_t>(kMaxDepth))
            return false;
        Frame child;
        switch (enter(top, item, roots, rootDev, child)) {
        case Entered::gone: continue;
        case Entered::replaced:
            if (visitor.replaced && !visitor.replaced(top, item))
                return false;
            continue;
        case Entered::fail: return false;
        case Entered::ok: break;
        }
        if (!readItems(child, order))
            return false;
        stack.push_back(std::move(child));
    }
    return true;
}

bool isHidden(const Item &item)
{
    return item.name.startsWith('.');
}

bool unlinkEntry(const Frame &folder, const Item &item)
{
    return torbel_sys::unlinkat(folder.fd.get(), item.name.constData(), 0) == 0;
}

} // namespace

std::optional<int64_t> treeSize(const ConfinedEntry &folder, const RootIdentity &roots)
{
    int64_t sum = 0;
    Visitor visitor;
    visitor.ignores = isHidden;
    visitor.entry = [&](const Frame &, const Item &item) {
        if (S_ISREG(item.info.st_mode))
            sum += item.info.st_size;
        return item.isFolder() ? Visit::enter : Visit::next;
    };
    if (!folder.isFolder() || !walk(folder.openFolder(), folder.rootDev, QString(), Order::none, roots, visitor))
        return std::nullopt;
    return sum;
}

std::optional<bool> findAll(const ConfinedEntry &folder, const QString &folderPath, const QString &name,
                            const RootIdentity &roots, QList<QFileInfo> &found)
{
    bool matched = false;
    Visitor visitor;
    visitor.entry = [&](const Frame &holder, const Item &item) {
        if (item.text == name) {
            found.append(QFileInfo(holder.path + QLatin1Char('/') + item.text));
            matched = true;
        }
        return item.isFolder() ? Visit::enter : Visit::next;
    };
    if (!folder.isFolder() ||
        !walk(folder.openFolder(), folder.rootDev, folderPath, Order::foldersFirstByName, roots, visitor))
        return std::nullopt;
    return matched;
}

bool removeTree(const ConfinedEntry &entry, const RootIdentity &roots)
{
    if (!entry.isFolder() || roots.guards(entry.info))
        return false;
    // A first pass over the folders alone: a tree beyond the bound or holding
    // a root is refused before anything is removed.
    Visitor survey;
    survey.entry = [](const Frame &, const Item &item) { return item.isFolder() ? Visit::enter : Visit::next; };
    if (!walk(entry.openFolder(), entry.rootDev, QString(), Order::none, roots, survey))
        return false;

    Visitor remove;
    remove.entry = [](const Frame &folder, const Item &item) {
        if (item.isFolder())
            return Visit::enter;
        return unlinkEntry(folder, item) ? Visit::next : Visit::fail;
    };
    // Swapped for a link or a file after it was looked up: removed as what it is now.
    remove.replaced = unlinkEntry;
    remove.left = [](const Frame &holder, Frame &done) {
        done.fd.reset();
        return torbel_sys::unlinkat(holder.fd.get(), done.name.constData(), AT_REMOVEDIR) == 0;
    };
    if (!walk(entry.openFolder(), entry.rootDev, QString(), Order::foldersFirstByName, roots, remove))
        return false;
    return torbel_sys::unlinkat(entry.folder.get(), entry.name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace torbel_walk
