// The search, delete and size helpers of the script methods. Each opens its
// folder through the roots and hands the handle to the one tree walk, which
// never follows a link: a link is matched by its name, removed itself and not
// counted, so no walk leaves the folder it started in or loops.
#include "torbel.h"
#include "torbel_root_identity.h"
#include "torbel_walker.h"

using torbel_roots::ConfinedEntry;
using torbel_roots::Last;
using torbel_roots::RootIdentity;

int Torbel::FindFile(const QString &folder, const QString &name)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    if (!roots.open(folder, Last::followed, entry) || !entry.isFolder())
        return m_bFound;
    const std::optional<bool> matched = torbel_walk::findAll(entry.openFolder(), folder, name, roots, m_listFind);
    if (!matched)
        return -1;
    if (*matched)
        m_bFound = 1;
    return m_bFound;
}

bool Torbel::removeDir(const QString &folder)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    return roots.open(folder, Last::asWritten, entry) && torbel_walk::removeTree(entry, roots);
}

int64_t Torbel::GetdirFileSize(const QString &folder)
{
    const RootIdentity roots = TakeRoots();
    ConfinedEntry entry;
    if (!roots.open(folder, Last::followed, entry) || !entry.isFolder())
        return 0;
    return torbel_walk::treeSize(entry.openFolder(), roots).value_or(-1);
}
