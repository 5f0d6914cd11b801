// The search, delete and size helpers of the script methods. Each hands the
// folder its method confined to the one tree walk, which never follows a
// link nor leaves the root's file system: a link is matched by its name,
// removed itself and not counted, so no walk leaves the folder it started in
// or loops.
#include "object/torbel.h"
#include "files/torbel_root_identity.h"
#include "files/torbel_walker.h"

using torbel_roots::ConfinedEntry;
using torbel_roots::RootIdentity;

int Torbel::FindFile(const ConfinedEntry &folder, const QString &folderPath, const QString &name,
                     const RootIdentity &roots)
{
    const std::optional<bool> matched = torbel_walk::findAll(folder, folderPath, name, roots, m_listFind);
    if (!matched)
        return -1;
    if (*matched)
        m_bFound = 1;
    return m_bFound;
}

bool Torbel::removeDir(const ConfinedEntry &folder, const RootIdentity &roots)
{
    return torbel_walk::removeTree(folder, roots);
}

int64_t Torbel::GetdirFileSize(const ConfinedEntry &folder, const RootIdentity &roots)
{
    return torbel_walk::treeSize(folder, roots).value_or(-1);
}
