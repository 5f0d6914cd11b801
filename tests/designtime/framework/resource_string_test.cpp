// Resource strings come from the framework's own module.
#include "dialog_helpers.h"
#include "framework_test_resource.h"

#include <gtest/gtest.h>

namespace {

// Points the resource handle at kernel32, which has none of these ids; LoadResString must still
// find the text, leave the handle as set, and return empty for a missing id.
TEST(ResourceString, ComesFromTheOwnModuleWhateverTheResourceHandle)
{
    const HINSTANCE before = AfxGetResourceHandle();
    const HINSTANCE other = ::GetModuleHandleW(L"kernel32.dll");
    AfxSetResourceHandle(other);
    EXPECT_EQ(LoadResString(IDS_FRAMEWORK_TEST_TEXT), CString(L"框架测试文本"));
    EXPECT_EQ(AfxGetResourceHandle(), other);
    EXPECT_TRUE(LoadResString(IDS_FRAMEWORK_TEST_MISSING).IsEmpty());
    // Puts the handle back for the tests that follow.
    AfxSetResourceHandle(before);
}

} // namespace
