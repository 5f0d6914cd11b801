// CObject's run-time classes and the debugging macros.
#include <afx.h>

#include <gtest/gtest.h>

#include <memory>

#include "debug_capture.h"

namespace {

using qovi_test::DebugCapture;

// With DECLARE_DYNAMIC the class gets run-time class data and IsKindOf support but no factory, so
// CreateObject returns null.
class Shape : public CObject {
    DECLARE_DYNAMIC(Shape)
};
IMPLEMENT_DYNAMIC(Shape, CObject)

class Sheet : public Shape {
    // DECLARE_DYNCREATE adds a factory on top of the dynamic data, which is what lets CreateObject
    // build a Sheet from its default constructor.
    DECLARE_DYNCREATE(Sheet)

public:
    int tabs = 4;
};
IMPLEMENT_DYNCREATE(Sheet, Shape)

class Unrelated : public CObject {
    // A separate branch under CObject, used as a class that Sheet is not derived from.
    DECLARE_DYNCREATE(Unrelated)
};
IMPLEMENT_DYNCREATE(Unrelated, CObject)

TEST(RuntimeClass, NamesAndSizes)
{
    EXPECT_STREQ("Sheet", RUNTIME_CLASS(Sheet)->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(Sheet)), RUNTIME_CLASS(Sheet)->m_nObjectSize);
    EXPECT_EQ(RUNTIME_CLASS(Shape), RUNTIME_CLASS(Sheet)->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(Shape)->m_pBaseClass);
}

TEST(RuntimeClass, DynCreateMakesAnObjectOfTheClass)
{
    // CreateObject returns a new heap object that the caller owns, and unique_ptr deletes it; the
    // default constructor sets tabs to 4.
    std::unique_ptr<CObject> object(RUNTIME_CLASS(Sheet)->CreateObject());
    ASSERT_NE(nullptr, object);
    const auto *sheet = dynamic_cast<Sheet *>(object.get());
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(4, sheet->tabs);
    EXPECT_EQ(RUNTIME_CLASS(Sheet), object->GetRuntimeClass());
}

TEST(RuntimeClass, DynamicOnlyClassesCannotBeCreated)
{
    EXPECT_EQ(nullptr, RUNTIME_CLASS(Shape)->CreateObject());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->CreateObject());
}

// IsKindOf walks from the object's own class up through m_pBaseClass, so it matches Sheet, Shape
// and CObject, but never a sibling or a derived class.
TEST(RuntimeClass, IsKindOfFollowsTheBases)
{
    Sheet sheet;
    const CObject &object = sheet;
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(Sheet)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(Shape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(Unrelated)));
    EXPECT_FALSE(Shape().IsKindOf(RUNTIME_CLASS(Sheet)));
    // A null class matches nothing.
    EXPECT_FALSE(object.IsKindOf(nullptr));
}

TEST(DebugMacros, VerifyAlwaysEvaluates)
{
    int calls = 0;
    // VERIFY evaluates its expression in every build, so the side effect always happens.
    VERIFY(++calls == 1);
    EXPECT_EQ(1, calls);
}

#ifndef _DEBUG
TEST(DebugMacros, AssertAndTraceAreSilentInReleaseBuilds)
{
    int calls = 0;
    DebugCapture capture;
    // In release builds neither ASSERT nor TRACE evaluates its arguments, so calls stays 0 and
    // nothing reaches the debug output.
    ASSERT(++calls == 0);
    TRACE(L"trace %d\n", ++calls);
    EXPECT_EQ(0, calls);
    EXPECT_EQ("", capture.text());
}
#endif

TEST(DebugMacros, AfxTraceWritesTheFormattedText)
{
    DebugCapture capture;
    // In a wide format string, %s takes the wide CString and %S takes the narrow literal.
    AfxTrace(L"Check %s: %d of %S, %.2f\n", CString(L"Sheet"), 3, "pages", 0.5);
    EXPECT_EQ("Check Sheet: 3 of pages, 0.50\n", capture.text());
}

} // namespace
