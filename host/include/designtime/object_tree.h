#pragma once
// Find and replace of the host design-time library, which the environment's
// project-wide find and replace runs on every text of an object. Each call
// works on one text and rewrites it in place. Link target: qovi_objecttree.
#include <afx.h>

// How findText and replaceText match.
struct ObjectMatcher {
    bool matchCase = false; // else letters compare ignoring case
    bool wholeText = false; // the whole text must equal the searched text
};

namespace ObjectTree {

// Renames a variable or object: every occurrence of oldName that stands as a
// whole name (not inside a longer name; a name is made of letters, digits,
// "_", "." and every non-ASCII character), compared ignoring case. Answers
// the number of occurrences replaced; 0 for an empty oldName.
int replaceName(CString &text, const CString &oldName, const CString &newName);

// Replaces every occurrence of find (left to right, not overlapping), or the
// whole text when the matcher asks for it. Answers the number of
// replacements; 0 for an empty find.
int replaceText(CString &text, const CString &find, const CString &replacement, const ObjectMatcher &matcher);

// Whether text holds find as replaceText would match it; false for an empty find.
bool findText(const CString &text, const CString &find, const ObjectMatcher &matcher);

} // namespace ObjectTree
