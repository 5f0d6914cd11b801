// The environment's find and replace over the names of the three outputs,
// in the order folder, file name, full path. The visibility expression takes
// no part.
#include "torbel_private.h"

#include "object_tree.h"

int DrawDllName::replaceName(int kind, const CString &oldName, const CString &newName)
{
    // The outputs name variables (kind 2) only.
    if (kind != 2)
        return 0;
    int count = 0;
    for (TorbelOutput *output : Outputs())
        count += ObjectTree::replaceName(output->m_strOutVar, oldName, newName);
    return count;
}

int DrawDllName::replaceText(const CString &find, const CString &replacement, const ObjectMatcher &matcher)
{
    int count = 0;
    for (TorbelOutput *output : Outputs())
        count += ObjectTree::replaceText(output->m_strOutVar, find, replacement, matcher);
    return count;
}

BOOL DrawDllName::findText(const CString &find, const ObjectMatcher &matcher)
{
    for (TorbelOutput *output : Outputs())
        if (ObjectTree::findText(output->m_strOutVar, find, matcher))
            return TRUE;
    return FALSE;
}
