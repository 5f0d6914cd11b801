#pragma once
// Whether a variable is a member of a group object, with each group's members
// asked of the environment once for the life of the helper.
#include <afxwin.h>

#include "qoviset_interfaces.h"

#include <map>
#include <set>
#include <string>

class FindGroupMemberHelper {
public:
    virtual ~FindGroupMemberHelper() = default;
    // TRUE when either text is empty or when there is no environment to ask.
    BOOL IsMember(IQoviSet *host, const CString &group, const CString &member);

private:
    std::map<std::wstring, std::set<std::wstring>> m_members;
};
