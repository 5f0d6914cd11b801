// FindGroupMemberHelper: group members by upper-cased, trimmed names.
#include "sources/folvane_group_members.h"

namespace {

// Builds the lookup key by trimming and upper-casing, so " pump " and "Pump" both become "PUMP"
// and match each other.
std::wstring Key(CString text)
{
    text.Trim();
    text.MakeUpper();
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

} // namespace

BOOL FindGroupMemberHelper::IsMember(IQoviSet *host, const CString &group, const CString &member)
{
    const std::wstring groupKey = Key(group);
    const std::wstring memberKey = Key(member);
    if (groupKey.empty() || memberKey.empty())
        return TRUE;
    // The first question about a group fills its set from the environment. Later questions about
    // that group answer from the cache without asking again. An empty answer is cached too, so
    // from then on every member of that group gives FALSE.
    auto known = m_members.find(groupKey);
    if (known == m_members.end()) {
        if (host == nullptr)
            return TRUE;
        CStringArray names;
        host->GetGroupMembers(group, &names);
        std::set<std::wstring> &entry = m_members[groupKey];
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            entry.insert(Key(names[i]));
        known = m_members.find(groupKey);
    }
    return known->second.count(memberKey) != 0 ? TRUE : FALSE;
}
