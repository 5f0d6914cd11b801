// The run-and-draw codes: the visibility program's answers, and the codes
// that are no touch.
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;

class TorbelRun : public TorbelTest {
protected:
    // Default fields, so visible mode starts at whatever the default stream carries until a test
    // sets m_nVisibleMode.
    TorbelFields fields;
};

TEST_F(TorbelRun, VisibilityCodes)
{
    auto o = makeTorbel(fields, 0, 0, 99, 99);
    qovi::standin::force_next_script_failure();
    EXPECT_EQ(o->RunAndDrawObj(-1, 0, 0), 1);
    // Only the last decimal digit of m_nVisibleBlink is checked: 1 after a visible answer, 0 after
    // a hidden one.
    EXPECT_EQ(o->m_nVisibleBlink % 10, 1);
    qovi::standin::force_next_script_result(Script::ValueType(0.5));
    EXPECT_NE(o->RunAndDrawObj(0, 0, 0), 0);
    EXPECT_EQ(o->m_nVisibleBlink % 10, 1);
    qovi::standin::force_next_script_result(Script::ValueType(0.0));
    o->RunAndDrawObj(0, 0, 0);
    EXPECT_EQ(o->m_nVisibleBlink % 10, 0);
    // With code 0, a failed program returns 0 and keeps the hidden state left by the 0.0 result.
    // With code -1, the earlier failure still returned 1 and visible.
    qovi::standin::force_next_script_failure();
    EXPECT_EQ(o->RunAndDrawObj(0, 0, 0), 0);
    EXPECT_EQ(o->m_nVisibleBlink % 10, 0);
    // With visible mode 1, a 0.0 result still leaves the object visible. Code 88888 answers 1 and
    // 12345 answers 0.
    o->m_nVisibleMode = 1;
    qovi::standin::force_next_script_result(Script::ValueType(0.0));
    EXPECT_EQ(o->RunAndDrawObj(-1, 0, 0), 1);
    EXPECT_EQ(o->m_nVisibleBlink % 10, 1);
    EXPECT_EQ(o->RunAndDrawObj(88888, 0, 0), 1);
    EXPECT_EQ(o->RunAndDrawObj(12345, 0, 0), 0);
}

} // namespace
