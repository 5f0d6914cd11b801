// ObjectTree find and replace over one text.
#include <gtest/gtest.h>

#include "object_tree.h"
#include "text_convert.h"

namespace {

using qovi::designtime::utf8_of;

// One rename: the text, the names to swap, the text after the rename and the count replaceName
// must return.
struct Rename {
    const wchar_t *text;
    const wchar_t *old_name;
    const wchar_t *new_name;
    const wchar_t *result;
    int count;
};

// Only whole names are renamed, ignoring case: not inside Tag10 or 温度2, not after a dot, and not
// before an underscore. An empty old name or empty text renames nothing and returns 0.
TEST(ObjectTree, ReplaceNameRenamesWholeNamesIgnoringCase)
{
    const Rename cases[] = {
        {L"Tag1", L"Tag1", L"Tag2", L"Tag2", 1},
        {L"tag1 + TAG1*2", L"Tag1", L"T", L"T + T*2", 2},
        {L"Tag10 + Tag1", L"Tag1", L"X", L"Tag10 + X", 1}, // not inside a longer name
        {L"a.Tag1 + Tag1_b", L"Tag1", L"X", L"a.Tag1 + Tag1_b", 0},
        {L"(温度>1)&&温度2", L"温度", L"压力", L"(压力>1)&&温度2", 1},
        {L"Tag1", L"", L"X", L"Tag1", 0},
        {L"", L"Tag1", L"X", L"", 0},
    };
    for (const Rename &c : cases) {
        CString text = c.text;
        EXPECT_EQ(ObjectTree::replaceName(text, c.old_name, c.new_name), c.count) << utf8_of(c.text);
        EXPECT_EQ(text, c.result) << utf8_of(c.text);
    }
}

// One replaceText case: the text, the search and replacement strings, the matcher, the result text
// and the count returned.
struct Replace {
    const wchar_t *text;
    const wchar_t *find;
    const wchar_t *replacement;
    ObjectMatcher matcher;
    const wchar_t *result;
    int count;
};

// Matches run left to right without overlapping, so "aaaa" becomes "bb". With whole set, only a
// text equal to the search string as a whole (case aside) is replaced. An empty search replaces
// nothing, and an empty replacement deletes each match.
TEST(ObjectTree, ReplaceTextByMatcher)
{
    // Matcher fields in order are the case and whole flags: any ignores case, exact_case honours
    // it, and whole needs the entire text to match.
    const ObjectMatcher any{false, false}, exact_case{true, false}, whole{false, true};
    const Replace cases[] = {
        {L"abcABCabc", L"abc", L"x", any, L"xxx", 3},
        {L"abcABCabc", L"abc", L"x", exact_case, L"xABCx", 2},
        {L"aaaa", L"aa", L"b", any, L"bb", 2}, // left to right, not overlapping
        {L"Tag1", L"TAG1", L"Z", whole, L"Z", 1},
        {L"Tag1 + 1", L"Tag1", L"Z", whole, L"Tag1 + 1", 0},
        {L"路径/文件", L"文件", L"目录", any, L"路径/目录", 1},
        {L"abc", L"", L"x", any, L"abc", 0},
        {L"abc", L"b", L"", any, L"ac", 1},
    };
    for (const Replace &c : cases) {
        CString text = c.text;
        EXPECT_EQ(ObjectTree::replaceText(text, c.find, c.replacement, c.matcher), c.count) << utf8_of(c.text);
        EXPECT_EQ(text, c.result) << utf8_of(c.text);
    }
}

struct Find {
    const wchar_t *text;
    const wchar_t *find;
    ObjectMatcher matcher;
    bool found;
};

// findText must accept exactly what replaceText would replace: case is ignored unless exact_case
// is set, and whole needs the entire text to match, so "Output" does not match "Output.X". Empty
// text or an empty search string is never found.
TEST(ObjectTree, FindTextMatchesAsReplaceTextWould)
{
    const ObjectMatcher any{false, false}, exact_case{true, false}, whole{false, true};
    const Find cases[] = {
        {L"Output.X", L"output", any, true},
        {L"Output.X", L"output", exact_case, false},
        {L"Output.X", L"Output", exact_case, true},
        {L"Output.X", L"output.x", whole, true},
        {L"Output.X", L"Output", whole, false},
        {L"", L"a", any, false},
        {L"abc", L"", any, false},
    };
    for (const Find &c : cases)
        EXPECT_EQ(ObjectTree::findText(c.text, c.find, c.matcher), c.found)
            << utf8_of(c.text) << " / " << utf8_of(c.find);
}

} // namespace
