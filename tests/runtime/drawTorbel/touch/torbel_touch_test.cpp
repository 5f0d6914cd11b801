// Touch sequences, each run after a paint as the host runs them: presses,
// moves and releases with positions and times, double presses, the path
// outputs, header sorting, the scroll buttons and drags.
#include "torbel_test_support.h"

namespace {

using namespace torbel_test;
using qovi::standin::VariableType;

enum Code { kPress = 22222, kMove = 66666, kRelease = 33333, kClick = 11111 };

// Object (0, 0)-(499, 399): header 40, rows 40; the list content starts at y 40.
class TorbelTouch : public TorbelTest {
protected:
    void SetUp() override
    {
        TorbelTest::SetUp();
        qovi::standin::add_variable("dir", VariableType::text, "");
        qovi::standin::add_variable("name", VariableType::text, "");
        qovi::standin::add_variable("path", VariableType::text, "");
        fields.folder = {1, "dir"};
        fields.fileName = {2, "name"};
        fields.fullPath = {3, "path"};
        fields.vScroll = 1;
        fields.hScroll = 1;
        qovi::standin::set_tick_count(10000);
    }

    std::unique_ptr<Torbel> openAt(const QString &folder)
    {
        auto o = makeTorbel(fields, 0, 0, 499, 399);
        o->m_strCurPath = folder;
        o->m_bAtRoot = 0;
        paint(*o, 500, 400);
        return o;
    }

    static int rowY(int row) { return 40 + row * 40 + 20; }

    // One tap as the host sends it: the press, then its click record.
    static int tap(Torbel &o, int x, int y)
    {
        const int r = o.RunAndDrawObj(kPress, x, y);
        o.RunAndDrawObj(kClick, x, y);
        return r;
    }

    TorbelFields fields;
};

TEST_F(TorbelTouch, DoublePressLimits)
{
    makeFolder(kUser + "/f/inner");
    struct Row {
        const char *label;
        int dx;
        int64_t ms;
        bool opens;
    };
    const std::vector<Row> table = {
        {"200 ms, 5 px", 5, 200, true}, {"20 ms", 0, 20, false},         {"600 ms", 0, 600, false},
        {"10 px away", 10, 200, false}, {"30 ms exactly", 0, 30, false}, {"499 ms", 9, 499, true},
    };
    for (const Row &row : table) {
        auto o = openAt(kUser + "/f");
        tap(*o, 100, rowY(0));
        qovi::standin::advance_tick(row.ms);
        paint(*o, 500, 400);
        o->RunAndDrawObj(kPress, 100 + row.dx, rowY(0));
        EXPECT_EQ(o->m_strCurPath == kUser + "/f/inner", row.opens) << row.label;
        EXPECT_EQ(o->m_bJustOpened, row.opens ? 1 : 0) << row.label;
    }
}

// The second tap's click record is ignored, so a third tap cannot pair with it.
TEST_F(TorbelTouch, ThirdTapDoesNotOpenAgain)
{
    makeFolder(kUser + "/f/g/h");
    auto o = openAt(kUser + "/f");
    tap(*o, 100, rowY(0));
    qovi::standin::advance_tick(100);
    tap(*o, 100, rowY(0)); // opens g
    ASSERT_EQ(o->m_strCurPath, kUser + "/f/g");
    paint(*o, 500, 400);
    qovi::standin::advance_tick(100);
    tap(*o, 100, rowY(0)); // press only clears the flag; its click record counts
    EXPECT_EQ(o->m_strCurPath, kUser + "/f/g");
    EXPECT_EQ(o->m_bJustOpened, 0);
    qovi::standin::advance_tick(100);
    tap(*o, 100, rowY(0)); // the fourth pairs with the third
    EXPECT_EQ(o->m_strCurPath, kUser + "/f/g/h");
}

TEST_F(TorbelTouch, PathOutputsInScriptForm)
{
    writeFile(kUser + "/log/a.csv", "a");
    writeFile(kUsb + "/a.csv", "a");
    makeFolder(kUsb + "/data");
    struct Row {
        QString folder;
        std::vector<std::pair<std::string, std::string>> writes;
    };
    const std::vector<Row> table = {
        {kUser + "/log", {{"dir", "$QOVI_DIR_USER/log"}, {"name", "a.csv"}, {"path", "$QOVI_DIR_USER/log/a.csv"}}},
        {kUsb, {{"dir", ""}, {"name", "a.csv"}, {"path", "a.csv"}}},
    };
    auto user = openAt(kUser + "/log");
    qovi::standin::clear_records();
    EXPECT_EQ(user->RunAndDrawObj(kPress, 100, rowY(0)), 1);
    EXPECT_EQ(textWrites(), table[0].writes);

    auto usb = openAt(kUsb); // data (folder) first, then a.csv
    qovi::standin::clear_records();
    EXPECT_EQ(usb->RunAndDrawObj(kPress, 100, rowY(1)), 1);
    EXPECT_EQ(textWrites(), table[1].writes);
    qovi::standin::clear_records();
    EXPECT_EQ(usb->RunAndDrawObj(kPress, 100, rowY(0)), 1);
    EXPECT_EQ(textWrites(),
              (std::vector<std::pair<std::string, std::string>>{{"dir", "data"}, {"name", "data"}, {"path", "data"}}));
    // Below the last entry: remembered, nothing selected or written.
    qovi::standin::clear_records();
    EXPECT_EQ(usb->RunAndDrawObj(kPress, 100, rowY(4)), 0);
    EXPECT_EQ(usb->m_nSelIndex, 4);
    EXPECT_TRUE(textWrites().empty());
}

TEST_F(TorbelTouch, RootLevelPressesAndOpening)
{
    auto o = makeTorbel(fields, 0, 0, 499, 399);
    paint(*o, 500, 400);
    EXPECT_EQ(o->m_nItemCount, 2);
    qovi::standin::clear_records();
    EXPECT_EQ(tap(*o, 100, rowY(1)), 1); // usb
    EXPECT_EQ(o->m_bUsbSelected, 1);
    EXPECT_EQ(textWrites(), (std::vector<std::pair<std::string, std::string>>{{"dir", ""}, {"path", ""}}));
    qovi::standin::advance_tick(100);
    qovi::standin::clear_records();
    tap(*o, 100, rowY(0)); // user root: a different entry, so no double press
    EXPECT_EQ(o->m_bAtRoot, 1);
    EXPECT_EQ(o->m_bUserSelected, 1);
    EXPECT_EQ(o->m_bUsbSelected, 0);
    EXPECT_EQ(textWrites(), (std::vector<std::pair<std::string, std::string>>{{"dir", "$QOVI_DIR_USER"},
                                                                              {"path", "$QOVI_DIR_USER"}}));
    qovi::standin::advance_tick(100);
    tap(*o, 100, rowY(0));
    EXPECT_EQ(o->m_bAtRoot, 0);
    EXPECT_EQ(o->m_strCurPath, kUser);
    // A press in the content beside the roots clears every selection.
    o->ShowRootLevel();
    o->m_bUserSelected = 1;
    paint(*o, 500, 400);
    EXPECT_EQ(o->RunAndDrawObj(kPress, 100, 300), 1);
    EXPECT_EQ(o->m_bUserSelected + o->m_bUsbSelected + o->m_bSelected, 0);
}

// With only an empty configured name, an output writes nothing (placeholder ids stay untouched).
TEST_F(TorbelTouch, UnconfiguredOutputsWriteNothing)
{
    fields.folder = {1, ""};
    fields.fileName = {2, ""};
    fields.fullPath = {3, ""};
    writeFile(kUser + "/a.csv", "a");
    auto o = openAt(kUser);
    qovi::standin::clear_records();
    EXPECT_EQ(o->RunAndDrawObj(kPress, 100, rowY(0)), 1);
    EXPECT_TRUE(textWrites().empty());
}

TEST_F(TorbelTouch, HeaderPressesSortAndToggle)
{
    auto o = openAt(kUser);
    struct Step {
        int x;
        int name, time, size, descending;
    };
    // Name cell 0..180, date cell 180..365, size cell 365..465 (the vertical bar starts at 472).
    const std::vector<Step> steps = {
        {90, 1, 0, 0, 1}, {90, 1, 0, 0, 0}, {90, 1, 0, 0, 1}, {270, 0, 1, 0, 0}, {400, 0, 0, 1, 1}};
    for (const Step &s : steps) {
        EXPECT_EQ(o->RunAndDrawObj(kPress, s.x, 20), 1);
        EXPECT_EQ((std::vector<int>{o->m_bSortName, o->m_bSortTime, o->m_bSortSize, o->m_bDescending}),
                  (std::vector<int>{s.name, s.time, s.size, s.descending}))
            << "x " << s.x;
        EXPECT_EQ(o->m_bReload, 1);
        paint(*o, 500, 400);
    }
    EXPECT_EQ(o->RunAndDrawObj(kPress, 180, 20), 0); // on the separator line: no cell
    EXPECT_EQ(o->RunAndDrawObj(kPress, 472, 20), 0); // header above the vertical bar (its edge line)
}

TEST_F(TorbelTouch, ScrollButtonsTrackAndFingerDrag)
{
    for (int i = 0; i < 20; ++i)
        writeFile(kUser + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    auto o = openAt(kUser);
    // Content 40..371 (332 high); 20 rows of 40: the largest offset is 800 - 332 = 468.
    const QRect down = o->m_rcDown, up = o->m_rcUp;
    struct Step {
        const char *label;
        int code, x, y;
        int ret;
        int offset;
    };
    const std::vector<Step> steps = {
        {"up at the top", kPress, up.center().x(), up.center().y(), 1, 0},
        {"release", kRelease, 0, 0, 1, 0},
        {"down", kPress, down.center().x(), down.center().y(), 1, 40},
        {"release", kRelease, 0, 0, 1, 40},
        {"track below the slider", kPress, down.center().x(), down.top() - 5, 1, 80},
        {"nothing held", kRelease, 0, 0, 0, 80},
        {"finger down", kPress, 100, 200, 1, 80},
        {"drag 30 up", kMove, 100, 170, 1, 110},
        {"drag far up", kMove, 100, -900, 1, 468},
        {"release", kRelease, 0, 0, 0, 468},
        {"down clamps", kPress, down.center().x(), down.center().y(), 1, 468},
        {"release", kRelease, 0, 0, 1, 468},
        {"bar edge line", kPress, o->m_rcVBar.left(), 200, 0, 468},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(o->RunAndDrawObj(s.code, s.x, s.y), s.ret) << s.label;
        EXPECT_EQ(o->m_nVOffset, s.offset) << s.label;
        paint(*o, 500, 400);
    }
}

// A row height no editor writes scrolls as one of 65536 pixels: the extents
// of the 20 rows stay exact instead of overflowing.
TEST_F(TorbelTouch, TallestRowsScrollWithinRange)
{
    for (int i = 0; i < 20; ++i)
        writeFile(kUser + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    fields.rowHeight = INT32_MAX;
    auto o = openAt(kUser);
    // Content 40..371 (332 high): the largest offset is 20 * 65536 - 332.
    const QRect down = o->m_rcDown;
    EXPECT_EQ(o->RunAndDrawObj(kPress, down.center().x(), down.center().y()), 1);
    EXPECT_EQ(o->m_nVOffset, 65536);
    o->RunAndDrawObj(kRelease, 0, 0);
    paint(*o, 500, 400);
    o->RunAndDrawObj(kPress, 100, 200);
    EXPECT_EQ(o->RunAndDrawObj(kMove, 100, -2000000), 1);
    EXPECT_EQ(o->m_nVOffset, 1310388);
    paint(*o, 500, 400);
    EXPECT_EQ(o->GetMaxMoveSize(), 1310388);
}

// Past 32768 rows of 65536 pixels the largest offset is INT_MAX: drags near
// it stop at the bottom instead of wrapping to the top. The listing stands in
// for such a folder by its entry count.
TEST_F(TorbelTouch, DragsNearTheLargestOffsetStopAtTheBottom)
{
    for (int i = 0; i < 20; ++i)
        writeFile(kUser + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    fields.rowHeight = INT32_MAX;
    const struct {
        const char *label;
        bool slider;
        int offset;
        int moved;
    } rows[] = {
        {"slider one pixel down near the bottom", true, INT_MAX - 1000, 1},
        {"slider down past its room", true, 0, 1000},
        {"finger up near the bottom", false, INT_MAX - 100, -100},
    };
    for (const auto &row : rows) {
        auto o = openAt(kUser);
        o->m_nItemCount = 40000;
        ASSERT_EQ(o->GetMaxMoveSize(), INT_MAX) << row.label;
        o->m_nVOffset = row.offset;
        const QPoint at = row.slider ? o->m_rcVSlider.center() : QPoint(100, 90);
        ASSERT_EQ(o->RunAndDrawObj(kPress, at.x(), at.y()), row.slider ? 1 : 0) << row.label;
        EXPECT_EQ(o->RunAndDrawObj(kMove, at.x(), at.y() + row.moved), 1) << row.label;
        EXPECT_EQ(o->m_nVOffset, INT_MAX) << row.label;
    }
}

// A press near the largest offset finds its row past INT_MAX pixels down.
TEST_F(TorbelTouch, PressNearTheLargestOffsetFindsItsRow)
{
    for (int i = 0; i < 20; ++i)
        writeFile(kUser + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    fields.rowHeight = INT32_MAX;
    auto o = openAt(kUser);
    o->m_nItemCount = 40000;
    o->m_nVOffset = INT_MAX - 5;
    o->RunAndDrawObj(kPress, 100, o->m_rcContent.top() + 20);
    EXPECT_EQ(o->m_nSelIndex, 32768); // (INT_MAX + 15) / 65536, rows held to 65536 pixels
}

TEST_F(TorbelTouch, SliderDragWithNothingToScrollChangesNothing)
{
    writeFile(kUser + "/only", "x");
    auto o = openAt(kUser);
    const QRect slider = o->m_rcVSlider;
    ASSERT_FALSE(slider.isEmpty());
    EXPECT_EQ(o->RunAndDrawObj(kPress, slider.center().x(), slider.center().y()), 1);
    EXPECT_EQ(o->m_bVSliderDrag, 1);
    EXPECT_EQ(o->RunAndDrawObj(kMove, slider.center().x(), slider.center().y() + 50), 0);
    EXPECT_EQ(o->m_nVOffset, 0);
    EXPECT_EQ(o->RunAndDrawObj(kRelease, 0, 0), 1);
    EXPECT_EQ(o->m_byVSliderPressed, 0);
}

TEST_F(TorbelTouch, SliderDragScalesByTheRoom)
{
    for (int i = 0; i < 20; ++i)
        writeFile(kUser + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    auto o = openAt(kUser);
    // Track 28 .. 343 (316), slider 316 * 332 / 800 = 131: room 185 for the offsets 0 .. 468.
    ASSERT_EQ(o->m_rcVTrack.height(), 316);
    ASSERT_EQ(o->m_vBar.GetSliderLength(), 131);
    const QPoint grip = o->m_rcVSlider.center();
    o->RunAndDrawObj(kPress, grip.x(), grip.y());
    EXPECT_EQ(o->RunAndDrawObj(kMove, grip.x(), grip.y() + 43), 1);
    EXPECT_EQ(o->m_nVOffset, 108); // 43 / 185 * 468 = 108.8
    EXPECT_EQ(o->RunAndDrawObj(kMove, grip.x(), grip.y() + 1000), 1);
    EXPECT_EQ(o->m_nVOffset, 468);
}

} // namespace
