// The forwarding and fixed-value exports, with and without an object.
#include "export_fixture.h"

namespace {

using fwtest::ExportTest;

using ExportsWithoutObject = ExportTest;

// With m_pObject null, every forwarding export returns its failure value, FALSE or 0, and leaves
// the out-parameters as they were.
TEST_F(ExportsWithoutObject, AnswerTheirNoObjectValues)
{
    RECT rect{1, 2, 3, 4};
    POINT point{};
    int count = 0;
    HCURSOR cursor = nullptr;
    double version = 0;
    const ObjectMatcher matcher;
    int key = 0;
    // Exit with no object returns FALSE, which is why TearDown calls it only when an object
    // exists.
    EXPECT_EQ(Exit(&m_record), FALSE);
    EXPECT_EQ(DrawSet(&m_record, nullptr, nullptr, &rect), FALSE);
    EXPECT_EQ(Generate(&m_record), 0);
    EXPECT_EQ(OnEditProperties(&m_record, nullptr), FALSE);
    EXPECT_EQ(SvrGetVersionInfo(&m_record, &version, nullptr, nullptr), 0);
    EXPECT_EQ(version, 0);
    EXPECT_EQ(SvrProcessGetCenter(&m_record, nullptr, nullptr), 0);
    EXPECT_EQ(SvrProcessSetCenter(&m_record, nullptr, nullptr), 0);
    EXPECT_EQ(replaceName(&m_record, 2, L"a", L"b"), 0);
    EXPECT_EQ(replaceText(&m_record, L"a", L"b", matcher), 0);
    EXPECT_EQ(findText(&m_record, L"a", matcher), FALSE);
    EXPECT_EQ(GetHandle(&m_record, &point, 0), FALSE);
    EXPECT_EQ(MoveHandleTo(&m_record, &rect, 0, 1, 1, nullptr), FALSE);
    EXPECT_EQ(GetHandleCount(&m_record, &count, &count), FALSE);
    EXPECT_EQ(GetHandleCursor(&m_record, &cursor, 0), FALSE);
    EXPECT_EQ(registerProperty(nullptr, &m_record, &key), FALSE);
    EXPECT_EQ(setProperty(nullptr, &m_record, &key), FALSE);
    EXPECT_EQ(getProperty(nullptr, &m_record, &key, &key), FALSE);
    EXPECT_EQ(setComponents(&m_record, &key), FALSE);
    EXPECT_EQ(isSupportOperationLog(&m_record), FALSE);
    CByteArray bytes;
    // Without an object, Serialize returns FALSE.
    EXPECT_EQ(Serialize(&m_record, &bytes, TRUE), FALSE);
    // These two answer nothing and take the rectangle by value: without an
    // object they must only return, creating none.
    ChangeCellToObj(&m_record, 1, rect, 2);
    ChangeFontObjToCell(&m_record, 1, rect);
    // This confirms that neither export created an object in the record.
    EXPECT_EQ(m_record.m_pObject, nullptr);
}

// These exports return constants. Each argument is the same non-null pointer to a local int, so
// only the return values are checked.
TEST(FixedExports, AnswerTheirFixedValues)
{
    int dummy = 0;
    void *p = &dummy;
    EXPECT_EQ(SvrGetPropAndMethod(p, p), TRUE);
    EXPECT_EQ(DrawRun(p, p, p, p), TRUE);
    EXPECT_EQ(OnMsgFunc(p, p, p, p, p), TRUE);
    EXPECT_EQ(SvrSetProp(p, p), TRUE);
    EXPECT_EQ(SvrGetProp(p, p), TRUE);
    EXPECT_EQ(SvrRunFunc(p, p), TRUE);
    EXPECT_EQ(RunAndDrawObj(p, p, p, p, p, p, p), 1);
    EXPECT_EQ(GetAniFlag(), 1);
    EXPECT_EQ(SvrGetAlarmInfo(p, p, p, p), 1);
    EXPECT_EQ(SetMultiLangManager(nullptr), 1);
    EXPECT_EQ(GetMStringArray(p, p, p, p, p), 0);
}

TEST(FixedExports, GetValidateRectCopiesTheRectangle)
{
    const RECT in{-5, 10, 300, 200};
    RECT out{};
    // The third argument is copied into the second, negative left included, and a null first
    // argument is accepted.
    EXPECT_EQ(GetValidateRect(nullptr, &out, &in), TRUE);
    EXPECT_EQ(out.left, -5);
    EXPECT_EQ(out.top, 10);
    EXPECT_EQ(out.right, 300);
    EXPECT_EQ(out.bottom, 200);
}

using ObjectExports = ExportTest;

// After Exit the record's object is null and the live count is back to 0. The exports that follow
// then fall back to their no-object answers, including a second Exit that returns FALSE.
TEST_F(ObjectExports, ExitDeletesTheObjectAndClearsTheRecord)
{
    InitObject();
    EXPECT_EQ(fwtest::TestComponent::s_live, 1);
    EXPECT_EQ(Exit(&m_record), TRUE);
    EXPECT_EQ(m_record.m_pObject, nullptr);
    EXPECT_EQ(fwtest::TestComponent::s_live, 0);
    RECT rect{};
    EXPECT_EQ(Generate(&m_record), 0);
    EXPECT_EQ(DrawSet(&m_record, nullptr, nullptr, &rect), FALSE);
    EXPECT_EQ(Exit(&m_record), FALSE);
}

// DrawSet passes the dc, the very rectangle pointer and the record's host context to the object,
// which records all three, and then returns TRUE.
TEST_F(ObjectExports, DrawSetGivesTheHostContextThenDraws)
{
    InitObject();
    int context = 0;
    m_record.m_pHostContext = &context;
    RECT rect{0, 0, 10, 10};
    CDC dcObject;
    CDC *dc = &dcObject;
    EXPECT_EQ(DrawSet(&m_record, dc, nullptr, &rect), TRUE);
    EXPECT_EQ(Object()->m_drawCalls, 1);
    EXPECT_EQ(Object()->m_pLastDc, dc);
    EXPECT_EQ(Object()->m_pLastRect, &rect);
    EXPECT_EQ(Object()->m_pLastContext, &context);
}

// Generate first sets the object's environment from the record's m_pQoviSet, then returns the
// object's own answer.
TEST_F(ObjectExports, GenerateTakesTheRecordsEnvironmentAndAnswersTheObjects)
{
    InitObject();
    qovi::designtime::StandInEnvironment other;
    m_record.m_pQoviSet = &other;
    Object()->m_nGenerateAnswer = 42;
    EXPECT_EQ(Generate(&m_record), 42);
    EXPECT_EQ(Object()->GetIQoviSet(), &other);
    // The fixture's environment is put back because other is destroyed before TearDown calls Exit.
    m_record.m_pQoviSet = &m_env;
}

// During the edit the resource handle is the module passed in, and afterwards the earlier handle
// is restored. With a null module, the current handle stays in place during the edit.
TEST_F(ObjectExports, OnEditPropertiesSwapsTheResourceHandleForTheCall)
{
    InitObject();
    const HINSTANCE before = AfxGetResourceHandle();
    const HINSTANCE module = ::GetModuleHandleW(L"kernel32.dll");
    ASSERT_NE(module, before);
    // Passing a copy shows that the object is pointed at the record it was called through, not the
    // one it was created from.
    DrawObjDllRecord other = m_record;
    // FALSE here is the test component's answer, not a failure of the export.
    EXPECT_EQ(OnEditProperties(&other, module), FALSE); // the object's answer
    EXPECT_EQ(Object()->m_resourceDuringEdit, module);
    EXPECT_EQ(Object()->GetObjRecord(), &other);
    EXPECT_EQ(AfxGetResourceHandle(), before);

    EXPECT_EQ(OnEditProperties(&m_record, nullptr), FALSE);
    EXPECT_EQ(Object()->m_resourceDuringEdit, before);
}

// Without a host context, the version comes from the revision set in SetUp and the object is not
// asked. With one, only the context goes to the object, and the record's different environment is
// not taken over.
TEST_F(ObjectExports, SvrGetVersionInfoPrefersTheHostContext)
{
    InitObject();
    double version = 0;
    EXPECT_EQ(SvrGetVersionInfo(&m_record, &version, nullptr, nullptr), 1);
    EXPECT_EQ(version, fwtest::kTestFrameworkVersion);
    EXPECT_EQ(Object()->m_contextCalls, 0);

    int context = 0;
    m_record.m_pHostContext = &context;
    qovi::designtime::StandInEnvironment other;
    m_record.m_pQoviSet = &other;
    EXPECT_EQ(SvrGetVersionInfo(&m_record, &version, nullptr, nullptr), 1);
    EXPECT_EQ(Object()->m_pLastContext, &context);
    EXPECT_EQ(Object()->GetIQoviSet(), &m_env);
    // The environment is restored because other goes out of scope before TearDown.
    m_record.m_pQoviSet = &m_env;
}

// Both center exports return 0 and each hands the object the host context, so the context count
// reaches 2.
TEST_F(ObjectExports, ProcessCentersHandOnlyTheHostContext)
{
    InitObject();
    int context = 0;
    m_record.m_pHostContext = &context;
    EXPECT_EQ(SvrProcessGetCenter(&m_record, nullptr, nullptr), 0);
    EXPECT_EQ(SvrProcessSetCenter(&m_record, nullptr, nullptr), 0);
    EXPECT_EQ(Object()->m_contextCalls, 2);
    EXPECT_EQ(Object()->m_pLastContext, &context);
}

// A null key, or either null pointer for getProperty, returns FALSE before the object is reached.
// registerProperty with a key reaches it once and returns TRUE.
TEST_F(ObjectExports, PropertyExportsRefuseNullKeysWithoutCallingTheObject)
{
    InitObject();
    int key = 0;
    EXPECT_EQ(registerProperty(nullptr, &m_record, nullptr), FALSE);
    EXPECT_EQ(Object()->m_registerCalls, 0);
    EXPECT_EQ(registerProperty(nullptr, &m_record, &key), TRUE);
    EXPECT_EQ(Object()->m_registerCalls, 1);
    EXPECT_EQ(setProperty(nullptr, &m_record, nullptr), FALSE);
    EXPECT_EQ(getProperty(nullptr, &m_record, &key, nullptr), FALSE);
    EXPECT_EQ(getProperty(nullptr, &m_record, nullptr, &key), FALSE);
    EXPECT_EQ(setComponents(&m_record, nullptr), FALSE);
}

// The base operations answer FALSE or 0 and leave point and count unchanged; the component's own
// Generate answers 5.
TEST_F(ObjectExports, BaseOperationsAnswerTheirDefaults)
{
    InitObject();
    RECT rect{0, 0, 5, 5};
    POINT point{7, 7};
    int count = 3;
    int second = 4;
    HCURSOR cursor = nullptr;
    int key = 0;
    const ObjectMatcher matcher;
    EXPECT_EQ(replaceName(&m_record, 2, L"a", L"b"), 0);
    EXPECT_EQ(replaceText(&m_record, L"a", L"b", matcher), 0);
    EXPECT_EQ(findText(&m_record, L"a", matcher), FALSE);
    EXPECT_EQ(GetHandle(&m_record, &point, 0), FALSE);
    EXPECT_EQ(MoveHandleTo(&m_record, &rect, 0, 1, 1, nullptr), FALSE);
    EXPECT_EQ(GetHandleCount(&m_record, &count, &second), FALSE);
    EXPECT_EQ(GetHandleCursor(&m_record, &cursor, 0), FALSE);
    EXPECT_EQ(setProperty(nullptr, &m_record, &key), FALSE);
    EXPECT_EQ(getProperty(nullptr, &m_record, &key, &key), FALSE);
    EXPECT_EQ(setComponents(&m_record, &key), FALSE);
    EXPECT_EQ(Object()->Generate(), 5);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(count, 3);
}

struct OperationLogCase {
    const wchar_t *name;
    BOOL answer;
    BOOL expected;
};

class OperationLog : public ExportTest, public ::testing::WithParamInterface<OperationLogCase> {};

// The name and its answer are set after Init, so each case changes only what the plug-in reports
// about itself.
TEST_P(OperationLog, OnlyTheEnvironmentsOwnComponentsLog)
{
    InitObject();
    fwtest::Plugin().name = GetParam().name;
    fwtest::Plugin().nameAnswer = GetParam().answer;
    EXPECT_EQ(isSupportOperationLog(&m_record), GetParam().expected);
}

// A listed word followed directly by '[' passes, even with nothing after the bracket. The same
// word without '[', a space before '[', or an unlisted word all fail. A FALSE name answer fails
// even for a name that otherwise passes.
INSTANTIATE_TEST_SUITE_P(Names, OperationLog,
                         ::testing::Values(OperationLogCase{L"配方[1.00]", TRUE, TRUE},
                                           OperationLogCase{L"键盘按钮[3.32]", TRUE, TRUE},
                                           OperationLogCase{L"报警浏览[", TRUE, TRUE},
                                           OperationLogCase{L"报警浏览", TRUE, FALSE},
                                           OperationLogCase{L"配方 [1.00]", TRUE, FALSE},
                                           OperationLogCase{L"自由绘制曲线构件[3.32]", TRUE, FALSE},
                                           OperationLogCase{L"配方[1.00]", FALSE, FALSE}));

} // namespace
