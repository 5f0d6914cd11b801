// The column handles 9 to 11: where they are, what a drag sets, the guide
// line it draws, the cursor, and the handle numbers that are refused.
#include "torbel_fixture.h"
#include "torbel_private.h"

namespace torbel_ui_test {
namespace {

using torbel_stream::TorbelFields;

// The rectangle every Move passes. The drags below are traced against its left edge 100, top 50
// and bottom 400.
const RECT kObject{100, 50, 700, 400};

class TorbelHandles : public TorbelObject {
protected:
    DrawDllName &Object() { return *static_cast<DrawDllName *>(m_record.m_pObject); }

    // The header cells a details preview of the default widths leaves in rect.
    void Previewed(const RECT &rect)
    {
        DrawDllName &o = Object();
        o.m_rcObject = rect;
        o.m_rcTitleBar = CRect(rect.left, rect.top, rect.right, rect.top + 40);
        o.m_rcNameHead = CRect(rect.left, rect.top, rect.left + 180, rect.top + 40);
        o.m_rcDateHead = CRect(rect.left + 180, rect.top, rect.left + 365, rect.top + 40);
        o.m_rcSizeHead = CRect(rect.left + 365, rect.top, rect.left + 465, rect.top + 40);
    }

    BOOL GetHandle(POINT &out, int handle) { return Export<GetHandleFn>("GetHandle")(&m_record, &out, handle); }
    BOOL Move(int handle, int x, CDC *dc)
    {
        // The y passed is always 123. Only x decides the width in these tests.
        return Export<MoveHandleToFn>("MoveHandleTo")(&m_record, &kObject, handle, x, 123, dc);
    }
};

TEST_F(TorbelHandles, CountIsElevenAndZero)
{
    // Both start at -5, so the expected values prove that the call wrote each output.
    int count = -5;
    int second = -5;
    EXPECT_EQ(Export<GetHandleCountFn>("GetHandleCount")(&m_record, &count, &second), TRUE);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(second, 0);
}

TEST_F(TorbelHandles, NoHandleBeforeTheFirstPreview)
{
    // Before a preview the header cells are unset, so every column handle is refused.
    POINT at{};
    for (int handle = 9; handle <= 11; ++handle)
        EXPECT_EQ(GetHandle(at, handle), FALSE) << handle;
}

TEST_F(TorbelHandles, HandlesSitOnTheColumnBorders)
{
    const struct {
        RECT object;
        int handle;
        POINT at;
    } cases[] = {
        {kObject, 9, {280, 60}},
        {kObject, 10, {465, 60}},
        {kObject, 11, {565, 60}},
        // A border beyond the object's right edge is pulled inside it.
        {{100, 50, 500, 400}, 11, {499, 60}},
        {{100, 50, 500, 90}, 10, {465, 60}}, // exactly the header's height
    };
    for (const auto &c : cases) {
        Previewed(c.object);
        POINT at{-1, -1};
        ASSERT_EQ(GetHandle(at, c.handle), TRUE) << c.handle;
        EXPECT_EQ(at.x, c.at.x) << c.handle;
        EXPECT_EQ(at.y, c.at.y) << c.handle;
    }
}

TEST_F(TorbelHandles, RefusedHandles)
{
    Previewed(kObject);
    POINT at{-1, -1};
    for (int handle : {-1, 0, 1, 8, 12, 100})
        EXPECT_EQ(GetHandle(at, handle), FALSE) << handle;
    // A refused call leaves the point unwritten.
    EXPECT_EQ(at.x, -1);
    // Lower than the header row.
    Previewed({100, 50, 700, 89});
    EXPECT_EQ(GetHandle(at, 9), FALSE);
    // The icon view has no header.
    TorbelFields icons = Defaults();
    icons.viewMode = 1;
    ASSERT_EQ(Load(icons), TRUE);
    // The cells are set as in the details view, but view mode 1 still refuses the handle.
    Previewed(kObject);
    EXPECT_EQ(GetHandle(at, 9), FALSE);
}

// A white 1000 x 450 picture with a black pen selected.
class GuideCanvas {
public:
    GuideCanvas()
    {
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        BITMAPINFO info{};
        // The negative height makes a top-down picture, so row y of the bitmap is screen row y.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1000, -450, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, 1000, 450};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // Only the black pen draws black on the white fill, so BlackColumns finds just the guide
        // line.
        m_oldPen = ::SelectObject(m_dc, ::GetStockObject(BLACK_PEN));
    }
    ~GuideCanvas()
    {
        ::SelectObject(m_dc, m_oldPen);
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc.Detach());
    }
    CDC *Dc() { return &m_dc; }
    // The black columns of row y.
    std::vector<int> BlackColumns(int y)
    {
        std::vector<int> columns;
        for (int x = 0; x < 1000; ++x)
            if (::GetPixel(m_dc, x, y) == 0)
                columns.push_back(x);
        return columns;
    }

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldPen = nullptr;
};

struct DragCase {
    const char *label;
    int handle;
    int x;
    int32_t name, date, size; // the widths the save writes
    int guide; // the guide line's column
};

class TorbelDrags : public TorbelHandles, public ::testing::WithParamInterface<DragCase> {};

// Each drag on a new object: only the dragged column's width changes, and the
// guide runs down the new border from the object's top to its bottom.
TEST_P(TorbelDrags, WidthAndGuideLine)
{
    const DragCase &c = GetParam();
    GuideCanvas canvas;
    ASSERT_EQ(Move(c.handle, c.x, canvas.Dc()), TRUE);
    TorbelFields expected = Defaults();
    expected.nameWidth = c.name;
    expected.dateWidth = c.date;
    expected.sizeWidth = c.size;
    EXPECT_TRUE(SameStream(Store(), expected));
    EXPECT_EQ(canvas.BlackColumns(200), std::vector<int>{c.guide});
    EXPECT_EQ(canvas.BlackColumns(50), std::vector<int>{c.guide});
    EXPECT_EQ(canvas.BlackColumns(399), std::vector<int>{c.guide});
    EXPECT_TRUE(canvas.BlackColumns(49).empty());
    EXPECT_TRUE(canvas.BlackColumns(400).empty());
}

// Widths run from 1 to 500, measured from the column's left border at 100, 280 or 465.
// NameBeyondTheLimit: 700 - 100 = 600 is cut to 500, so the guide lands at 600. NameLeftOfTheEdge:
// 50 gives 1, guide at 101. DateNarrower: 370 - 280 = 90. SizeBeyondTheLimit: cut to 500, guide at
// 465 + 500 = 965, past the object but inside the canvas.
const DragCase kDrags[] = {
    {"NameWider", 9, 350, 250, 185, 100, 350},
    {"NameBeyondTheLimit", 9, 700, 500, 185, 100, 600},
    {"NameLeftOfTheEdge", 9, 50, 1, 185, 100, 101},
    {"DateNarrower", 10, 370, 180, 90, 100, 370},
    {"DateLeftOfTheNameBorder", 10, 200, 180, 1, 100, 281},
    {"SizeWider", 11, 515, 180, 185, 50, 515},
    {"SizeBeyondTheLimit", 11, 2000, 180, 185, 500, 965},
};

INSTANTIATE_TEST_SUITE_P(Columns, TorbelDrags, ::testing::ValuesIn(kDrags),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(TorbelHandles, DragWithoutAContextSetsTheWidthOnly)
{
    // With a null DC the drag only sets the width: 300 - 100 = 200.
    ASSERT_EQ(Move(9, 300, nullptr), TRUE);
    TorbelFields expected = Defaults();
    expected.nameWidth = 200;
    EXPECT_TRUE(SameStream(Store(), expected));
}

TEST_F(TorbelHandles, UnknownHandlesMoveNothingAndDrawNothing)
{
    GuideCanvas canvas;
    for (int handle : {-1, 0, 1, 8, 12, 100})
        EXPECT_EQ(Move(handle, 350, canvas.Dc()), FALSE) << handle;
    // A null object rectangle refuses even handle 9.
    EXPECT_EQ(Export<MoveHandleToFn>("MoveHandleTo")(&m_record, nullptr, 9, 350, 0, canvas.Dc()), FALSE);
    EXPECT_TRUE(SameStream(Store(), Defaults()));
    EXPECT_TRUE(canvas.BlackColumns(200).empty());
}

TEST_F(TorbelHandles, ColumnHandlesShowTheWestEastCursor)
{
    const auto getCursor = Export<GetHandleCursorFn>("GetHandleCursor");
    // A shared system cursor, so the plug-in's load of it gives this same handle.
    const HCURSOR sizeWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
    ASSERT_NE(sizeWE, nullptr);
    for (int handle = 9; handle <= 11; ++handle) {
        HCURSOR cursor = nullptr;
        EXPECT_EQ(getCursor(&m_record, &cursor, handle), TRUE) << handle;
        EXPECT_EQ(cursor, sizeWE) << handle;
    }
    for (int handle : {0, 8, 12}) {
        HCURSOR cursor = nullptr;
        // A refused handle leaves the cursor null.
        EXPECT_EQ(getCursor(&m_record, &cursor, handle), FALSE) << handle;
        EXPECT_EQ(cursor, nullptr) << handle;
    }
}

} // namespace
} // namespace torbel_ui_test
