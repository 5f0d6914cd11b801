// The colour and line pickers through real messages inside the sheet's
// modal loop: every cell by its rectangle with the colour read back from
// the screen, the lower buttons, right click, Other, the pipette, the line
// widths, and the geometry at the screen's DPI.
#include "sheet_ui.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "dialog_helpers.h"

namespace sheettest {
namespace {

// The expected scale factors of this run (the DPI runs set the variable).
double ExpectedFactor()
{
    const char *value = std::getenv("QOVI_EXPECTED_DPI_FACTOR");
    return value != nullptr ? std::atof(value) : 1.0;
}

// Every test starts on the picker page because SetUp queues a click on tab 0. Tests that loop over
// cases call SetUp again to get a fresh sheet, environment and script per case.
class Pickers : public testing::Test {
protected:
    void SetUp() override
    {
        environment = std::make_unique<StandInEnvironment>();
        fixture = std::make_unique<FixtureSheet>(environment.get());
        script = std::make_unique<ui::Script>();
        script->Do("show the picker page", [this] {
            CRect item;
            sheet().TabControl().GetItemRect(0, &item);
            ui::Click(ScreenPoint(sheet().TabControl().m_hWnd, item.CenterPoint()));
        });
    }
    COwnerSheet &sheet() { return fixture->sheet; }
    COwnerSelColor &color() { return fixture->picker.m_color; }
    COwnerSelList &list() { return color().DropDown(); }
    COwnerSelLineBtn &line() { return fixture->picker.m_line; }

    // Queues the click on the colour button, then a step that holds the script until the list
    // window exists and is visible, so later clicks can find it.
    void OpenColor()
    {
        script->Do("open the colour drop-down", [this] { ui::Click(ui::CenterOf(color().m_hWnd)); });
        script->Add("the drop-down is open", [this] { return list().m_hWnd != nullptr && list().IsWindowVisible(); });
    }
    // Turns a point in the list's client coordinates into a screen point for the mouse helpers.
    POINT ListPoint(POINT client) { return ScreenPoint(list().m_hWnd, client); }
    void ClickListItem(int item, bool right = false)
    {
        script->Do("click item " + std::to_string(item),
                   [this, item, right] { ui::Click(ListPoint(list().ItemRect(item).CenterPoint()), right); });
    }
    // Both drop-downs must be destroyed before Cancel is clicked. RunModal then plays every queued
    // step, so expectations inside earlier lambdas run here, and checks after Finish see the state
    // the sheet left behind.
    void Finish()
    {
        script->Add("no drop-down left",
                    [this] { return list().m_hWnd == nullptr && line().DropDown().m_hWnd == nullptr; });
        script->Do("cancel the sheet",
                   [this] { ui::Click(ui::CenterOf(ui::FindControl(sheet().m_hWnd, IDC_OWNERSHEET_CANCEL))); });
        EXPECT_EQ(IDCANCEL, RunModal(sheet(), *script));
    }
    // The colour button's notifications to its page.
    const std::vector<std::pair<WPARAM, LPARAM>> &Changes() { return fixture->picker.m_changes; }

    std::unique_ptr<StandInEnvironment> environment;
    std::unique_ptr<FixtureSheet> fixture;
    std::unique_ptr<ui::Script> script;
};

// The Standard and Gray cells, written out by hand from the palette.
const COLORREF kStandard[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
// Gray cell n is RGB(level, level, level), with level taken from this table: white first, then
// down in steps of 16 from 224 to black.
const int kGrayLevels[16] = {255, 224, 208, 192, 176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};

TEST_F(Pickers, EveryCellIsFoundByItsRectangleAndTakesTheScreenColour)
{
    color().SetColor(RGB(1, 2, 3), 1, OWNERSEL_FILL);
    OpenColor();
    const double s = ownersel::ListScale();
    struct Page {
        int page;
        int tabItem;
    };
    // Gray is list item 4 and Standard item 2; each page is a 4 by 4 grid.
    for (const Page page : {Page{COwnerSelList::kPageGray, 4}, Page{COwnerSelList::kPageStandard, 2}}) {
        ClickListItem(page.tabItem);
        script->Add("page shown", [this, page] { return list().CurrentPage() == page.page; });
        for (int cell = 0; cell < 16; ++cell) {
            // At scale 1, cells are 45 wide and 30 tall, centred at 45c + 22 and 30r + 35. Cell 6
            // is column 2, row 1, centred at (112, 65), and on the Standard page it must read
            // RGB(0, 128, 128).
            const int c = cell % 4, r = cell / 4;
            const POINT centre{ownersel::Scaled(45 * c + 22, s), ownersel::Scaled(30 * r + 35, s)};
            script->Do("move to cell", [this, centre] { ui::MouseMove(ListPoint(centre)); });
            const COLORREF expected = page.page == COwnerSelList::kPageStandard
                                          ? kStandard[cell]
                                          : RGB(kGrayLevels[cell], kGrayLevels[cell], kGrayLevels[cell]);
            script->Do("check cell", [this, cell, expected] {
                EXPECT_EQ(cell, list().SelectedCell());
                EXPECT_EQ(expected, list().CurrentColor()) << "cell " << cell;
            });
        }
        // A grid line between cells 0 and 1 is no cell.
        const POINT grid{ownersel::Scaled(45, s) - 1, ownersel::Scaled(35, s)};
        script->Do("move to a grid line", [this, grid] { ui::MouseMove(ListPoint(grid)); });
        script->Do("no cell there", [this] { EXPECT_EQ(-1, list().SelectedCell()); });
    }
    ClickListItem(3);
    script->Add("common page shown", [this] { return list().CurrentPage() == COwnerSelList::kPageCommon; });
    // The common page uses square cells of 10 scaled pixels, below a header two cells tall (20
    // scaled pixels).
    const int cellSize = ownersel::Scaled(10, s);
    // The cell at each column and row of the two blocks of 18 x 6 under the
    // two-cell header: its index counts the list's rows of 18 from the top,
    // its colour steps blue by row, green by column and red by six columns.
    struct CommonCell {
        int block, column, row;
        int index;
        COLORREF colour;
    };
    // The index is (2 + 6 * block + row) * 18 + column. With 51 as one step, blue = 51 * row,
    // green = 51 * (column % 6) and red = 51 * (3 * block + column / 6). For block 1, column 5,
    // row 2 that gives index (2 + 6 + 2) * 18 + 5 = 185 and colour RGB(153, 255, 102).
    const CommonCell cells[] = {
        {0, 0, 0, 36, RGB(0, 0, 0)},    {0, 6, 3, 96, RGB(51, 0, 153)},     {0, 17, 5, 143, RGB(102, 255, 255)},
        {1, 0, 0, 144, RGB(153, 0, 0)}, {1, 5, 2, 185, RGB(153, 255, 102)}, {1, 17, 5, 251, RGB(255, 255, 255)},
    };
    // A cell's centre in list client coordinates is the header height plus the row counted across
    // both blocks, with each step scaled by cellSize.
    const auto centreOf = [&](int block, int column, int row) {
        return POINT{column * cellSize + cellSize / 2,
                     ownersel::Scaled(20, s) + (block * 6 + row) * cellSize + cellSize / 2};
    };
    for (const CommonCell &cell : cells) {
        const POINT centre = centreOf(cell.block, cell.column, cell.row);
        script->Do("move to common cell", [this, centre] { ui::MouseMove(ListPoint(centre)); });
        script->Do("check common cell", [this, cell] {
            EXPECT_EQ(cell.index, list().SelectedCell())
                << "block " << cell.block << " column " << cell.column << " row " << cell.row;
            EXPECT_EQ(cell.colour, list().CurrentColor())
                << "block " << cell.block << " column " << cell.column << " row " << cell.row;
        });
    }
    // Every one of the 216 cells is a cell of its own, with a colour of its own.
    auto seen = std::make_shared<std::set<std::pair<int, COLORREF>>>();
    for (int block = 0; block < 2; ++block)
        for (int column = 0; column < 18; ++column)
            for (int row = 0; row < 6; ++row) {
                const POINT centre = centreOf(block, column, row);
                script->Do("move to common cell", [this, centre] { ui::MouseMove(ListPoint(centre)); });
                script->Do("note common cell",
                           [this, seen] { seen->emplace(list().SelectedCell(), list().CurrentColor()); });
            }
    // 2 blocks x 18 columns x 6 rows gives 216 cells. Counting indices and colours separately
    // shows that no two cells share either one.
    script->Do("216 distinct cells", [seen] {
        std::set<int> indices;
        std::set<COLORREF> colours;
        for (const auto &[index, colour] : *seen) {
            indices.insert(index);
            colours.insert(colour);
        }
        EXPECT_EQ(216u, indices.size());
        EXPECT_EQ(216u, colours.size());
    });
    // Column 5, row 2 of block 1 is the COLORREF 0x66FF99.
    const POINT example{5 * cellSize + 1, ownersel::Scaled(20, s) + (6 + 2) * cellSize + 1};
    script->Do("move to the example", [this, example] { ui::MouseMove(ListPoint(example)); });
    script->Do("check the example", [this] { EXPECT_EQ(RGB(0x99, 0xFF, 0x66), list().CurrentColor()); });
    // Commit it: the button takes the colour and tells its page.
    script->Do("press and release there", [this, example] {
        ui::MouseDown(ListPoint(example));
        ui::MouseUp(ListPoint(example));
    });
    script->Add("closed", [this] { return !color().IsDropDownOpen(); });
    Finish();
    EXPECT_EQ(RGB(0x99, 0xFF, 0x66), color().GetColor());
    EXPECT_EQ(1, color().HasColor());
    ASSERT_FALSE(Changes().empty());
    // The notification carries the style passed to SetColor as wParam and the button itself as
    // lParam.
    EXPECT_EQ(std::make_pair(static_cast<WPARAM>(OWNERSEL_FILL), reinterpret_cast<LPARAM>(&color())), Changes().back());
}

TEST_F(Pickers, NoFillRightClickAndEscape)
{
    struct Case {
        const char *name;
        int item;
        bool right;
        COLORREF color;
        int hasColor;
        std::pair<WPARAM, LPARAM> change; // lParam 1 stands for the button
    };
    // No Fill is the first lower button: it leaves no colour, HasColor 0 and one change naming the
    // button. A right click on the palette closes the list, keeps the colour and sends one change
    // with both words zero. ~WPARAM(0) marks Esc, which must send nothing.
    const Case cases[] = {
        {"No Fill", COwnerSelList::kItemFirstButton, false, kOwnerSelNoColor, 0, {OWNERSEL_FILL, 1}},
        {"right click", COwnerSelList::kItemPalette, true, RGB(9, 8, 7), 1, {0, 0}},
        {"Esc", COwnerSelList::kItemEsc, false, RGB(9, 8, 7), 1, {~WPARAM(0), 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet and script are rebuilt for each case so that one case's changes are not
        // counted in the next.
        SetUp();
        color().SetColor(RGB(9, 8, 7), 1, OWNERSEL_FILL);
        OpenColor();
        ClickListItem(c.item, c.right);
        script->Add("closed", [this] { return list().m_hWnd == nullptr && !color().IsDropDownOpen(); });
        Finish();
        EXPECT_EQ(c.color, color().GetColor());
        EXPECT_EQ(c.hasColor, color().HasColor());
        if (c.change.first == ~WPARAM(0)) {
            EXPECT_TRUE(Changes().empty()) << "Esc changes nothing";
        } else {
            ASSERT_EQ(1u, Changes().size());
            EXPECT_EQ(c.change.first, Changes()[0].first);
            EXPECT_EQ(c.change.second ? reinterpret_cast<LPARAM>(&color()) : 0, Changes()[0].second);
        }
    }
}

// With OWNERSEL_PLAIN, the second lower button's rectangle maps to no item, leaving the first
// button as Other, which opens the colour dialog. The dialog is driven to RGB(10, 20, 30), and
// that becomes the button's colour.
TEST_F(Pickers, OtherTakesTheColourDialogsColour)
{
    color().SetColor(RGB(0, 0, 0), 1, OWNERSEL_PLAIN);
    OpenColor();
    script->Do("only Other among the lower buttons", [this] {
        EXPECT_EQ(-1, list().ItemAt(list().ItemRect(COwnerSelList::kItemSecondButton).CenterPoint()));
    });
    ClickListItem(COwnerSelList::kItemFirstButton);
    script->Add("choose in the colour dialog", [] {
        const HWND dialog = ui::FindColorDialog();
        return dialog != nullptr && ui::ChooseColorInDialog(dialog, RGB(10, 20, 30));
    });
    script->Add("closed", [this] { return list().m_hWnd == nullptr && !color().IsDropDownOpen(); });
    Finish();
    EXPECT_EQ(RGB(10, 20, 30), color().GetColor());
}

// Pinning keeps the list open while the mouse leaves it, so the pipette reads the colour under the
// pointer anywhere on the screen. Over the button's own field that is the button's colour with no
// palette cell selected, and the release there commits it with one change.
TEST_F(Pickers, PinnedPipetteTakesAColourAnywhereOnTheScreen)
{
    color().SetColor(RGB(0x12, 0x34, 0x56), 1, OWNERSEL_FILL);
    OpenColor();
    ClickListItem(COwnerSelList::kItemPin);
    script->Do("pinned", [this] { EXPECT_TRUE(list().IsPinned()); });
    // The button's own field shows its colour, outside the drop-down.
    script->Do("move over the button's field", [this] {
        CRect client;
        color().GetClientRect(&client);
        ui::MouseMove(ScreenPoint(color().m_hWnd, ownersel::FieldRect(client).CenterPoint()));
    });
    script->Do("the pipette took it", [this] {
        EXPECT_EQ(RGB(0x12, 0x34, 0x56), list().CurrentColor());
        EXPECT_EQ(-1, list().SelectedCell());
    });
    script->Do("release there", [this] {
        CRect client;
        color().GetClientRect(&client);
        const POINT p = ScreenPoint(color().m_hWnd, ownersel::FieldRect(client).CenterPoint());
        ui::MouseDown(p);
        ui::MouseUp(p);
    });
    script->Add("closed", [this] { return !color().IsDropDownOpen(); });
    Finish();
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), color().GetColor());
    EXPECT_EQ(1u, Changes().size());
}

// The pipette is a monochrome cursor with its hot spot at x 0. The y 15 hot spot and the exact
// bits are only checked at scale 1, where the pattern is 16 x 16.
TEST(Pipette, MasksAndHotSpot)
{
    COwnerSelColor button;
    ASSERT_NE(nullptr, button.PipetteCursor()) << "the system cursor size is within 16..99";
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(button.PipetteCursor(), &info));
    const double f = ownersel::ButtonScale();
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(static_cast<DWORD>(0), info.xHotspot);
    if (f == 1.0) {
        EXPECT_EQ(static_cast<DWORD>(15), info.yHotspot);
    }
    BITMAP mask{};
    ::GetObjectW(info.hbmMask, sizeof mask, &mask);
    // Both masks are scaled from the system cursor size by the button's scale factor.
    const int cx = ::GetSystemMetrics(SM_CXCURSOR), cy = ::GetSystemMetrics(SM_CYCURSOR);
    EXPECT_EQ(ownersel::Scaled(cx, f), mask.bmWidth);
    // A monochrome cursor keeps AND above XOR in one mask of double height.
    EXPECT_EQ(2 * ownersel::Scaled(cy, f), mask.bmHeight);
    if (f == 1.0) {
        std::vector<BYTE> bits(static_cast<size_t>(mask.bmWidthBytes * mask.bmHeight));
        ::GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data());
        const BYTE kAnd[32] = {0xff, 0xf1, 0xff, 0xe0, 0xff, 0xc0, 0xff, 0x00, 0xff, 0x81, 0xff,
                               0x03, 0xfe, 0x07, 0xfc, 0x17, 0xf8, 0x3f, 0xf0, 0x7f, 0xe0, 0xff,
                               0xc1, 0xff, 0x83, 0xff, 0x87, 0xff, 0x0f, 0xff, 0x3f, 0xff};
        const BYTE kXor[32] = {0x00, 0x00, 0x00, 0x0c, 0x00, 0x08, 0x00, 0x10, 0x00, 0x00, 0x00,
                               0x40, 0x00, 0xe0, 0x01, 0xc0, 0x03, 0x80, 0x07, 0x00, 0x0e, 0x00,
                               0x1c, 0x00, 0x38, 0x00, 0x30, 0x00, 0x40, 0x00, 0x00, 0x00};
        // The pattern fills the first two bytes of the first 16 rows, and row r uses entries 2r
        // and 2r + 1. Every other AND byte must be 0xff and every other XOR byte 0, which leaves
        // those pixels transparent. The XOR rows start cy rows below the AND rows.
        for (int row = 0; row < cy; ++row) {
            for (int b = 0; b < cx / 8; ++b) {
                const BYTE andByte = bits[static_cast<size_t>(row * mask.bmWidthBytes + b)];
                const BYTE xorByte = bits[static_cast<size_t>((row + cy) * mask.bmWidthBytes + b)];
                const bool inMask = row < 16 && b < 2;
                EXPECT_EQ(inMask ? kAnd[row * 2 + b] : 0xff, andByte) << "AND row " << row << " byte " << b;
                EXPECT_EQ(inMask ? kXor[row * 2 + b] : 0x00, xorByte) << "XOR row " << row << " byte " << b;
            }
        }
    }
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
}

// Dash, dot, dash-dot and dash-dot-dot map to items 3, 0, 1 and 2 whatever the width. An
// inside-frame pen of width w maps to item w + 3, as does a solid pen of width 3, and a null pen
// of width 2 maps to item 4.
TEST(LinePicker, PenToItemAndStoredStyles)
{
    struct PenCase {
        int style, width, item;
    };
    const PenCase pens[] = {
        {PS_DASH, 1, 3},        {PS_DOT, 1, 0},         {PS_DASHDOT, 1, 1},
        {PS_DASHDOTDOT, 1, 2},  {PS_INSIDEFRAME, 1, 4}, {PS_INSIDEFRAME, 6, 9},
        {PS_INSIDEFRAME, 3, 6}, {PS_SOLID, 3, 6}, // a solid pen keeps its width
        {PS_NULL, 2, 4},
    };
    for (const PenCase &c : pens)
        EXPECT_EQ(c.item, COwnerSelLine::ItemForPen(c.style, c.width)) << "style " << c.style << " width " << c.width;

    struct LineCase {
        int width, style, storedStyle;
    };
    // In these cases SetLine keeps the width, stores styles 2 and 4 as 0, and keeps styles 5 and
    // 6.
    const LineCase lines[] = {{3, 2, 0}, {3, 6, 6}, {1, 5, 5}, {2, 0, 0}, {1, 4, 0}};
    for (const LineCase &c : lines) {
        COwnerSelLineBtn button;
        button.SetLine(c.width, c.style);
        EXPECT_EQ(c.width, button.GetLineWidth());
        EXPECT_EQ(c.storedStyle, button.GetLineStyle()) << "SetLine(" << c.width << ", " << c.style << ")";
    }
    COwnerSelLineBtn button;
    LOGPEN pen{PS_DASH, {4, 0}, 0};
    // FALSE reads the pen into the button; here a dash pen of width 4 stores style 0.
    button.ExchangePen(&pen, FALSE);
    EXPECT_EQ(0, button.GetLineStyle());
    button.SetLine(5, PS_INSIDEFRAME);
    // TRUE writes the button's line back as an inside-frame style, with width 5 in both x and y.
    button.ExchangePen(&pen, TRUE);
    EXPECT_EQ(static_cast<UINT>(PS_INSIDEFRAME), pen.lopnStyle);
    EXPECT_EQ(5, pen.lopnWidth.x);
    EXPECT_EQ(5, pen.lopnWidth.y);
}

// A solid pen of width 2 preselects item 5, the same width + 3 mapping that inside-frame pens use.
// A release over the picker page, outside the list, dismisses it with the pen unchanged. Choosing
// item 6 then sets width 3 and switches the style to inside-frame.
TEST_F(Pickers, LineDropDownChoosesAWidthAndADismissKeepsThePen)
{
    line().SetLine(2, PS_SOLID);
    auto openLine = [this] {
        script->Do("open the line drop-down", [this] { ui::Click(ui::CenterOf(line().m_hWnd)); });
        script->Add("line drop-down open", [this] { return line().DropDown().m_hWnd != nullptr; });
    };
    openLine();
    script->Do("the solid pen's width is preselected", [this] { EXPECT_EQ(5, line().DropDown().SelectedItem()); });
    // Dismissed by a release outside every width: nothing changes.
    script->Do("release outside", [this] {
        const POINT p = ScreenPoint(fixture->picker.m_hWnd, POINT{2, 2});
        ui::MouseDown(p);
        ui::MouseUp(p);
    });
    script->Add("closed", [this] { return line().DropDown().m_hWnd == nullptr; });
    script->Do("pen unchanged", [this] {
        EXPECT_EQ(2, line().GetLineWidth());
        EXPECT_EQ(PS_SOLID, line().GetLineStyle());
    });
    openLine();
    script->Do("choose the third width", [this] {
        const POINT p = ScreenPoint(line().DropDown().m_hWnd, line().DropDown().ItemRect(6).CenterPoint());
        ui::MouseMove(p);
        ui::MouseDown(p);
        ui::MouseUp(p);
    });
    script->Add("closed again", [this] { return line().DropDown().m_hWnd == nullptr; });
    Finish();
    EXPECT_EQ(3, line().GetLineWidth());
    EXPECT_EQ(PS_INSIDEFRAME, line().GetLineStyle());
}

TEST_F(Pickers, DropDownSizesFollowTheScreenDpi)
{
    // Literal sizes: 96 pixels per inch, and 144 (factor 1.25, palette 1.2).
    struct Sizes {
        double factor;
        SIZE colorList, lineList;
    };
    // At 1.25 the colour list grows by 1.2, from 180 x 190 to 216 x 228. The line list grows by
    // 1.25, from 94 x 100 to 117 x 125, with 117.5 becoming 117.
    const Sizes table[] = {{1.0, {180, 190}, {94, 100}}, {1.25, {216, 228}, {117, 125}}};
    const Sizes *expected = nullptr;
    for (const Sizes &row : table)
        if (row.factor == ExpectedFactor())
            expected = &row;
    ASSERT_NE(nullptr, expected) << "no sizes for the factor " << ExpectedFactor();
    // The test fails when the screen's DPI differs from the run's, rather than comparing sizes
    // meant for another factor.
    ASSERT_EQ(expected->factor, GetDpiScale()) << "the screen's DPI is not the one this run was meant for";
    OpenColor();
    script->Do("colour drop-down size", [this, expected] {
        CRect window;
        list().GetWindowRect(&window);
        EXPECT_EQ(CSize(expected->colorList), window.Size());
        CRect button;
        color().GetWindowRect(&button);
        // The colour list opens directly under the button, with the left edges aligned.
        EXPECT_EQ(CPoint(button.left, button.bottom), window.TopLeft());
    });
    ClickListItem(COwnerSelList::kItemEsc);
    script->Add("closed", [this] { return list().m_hWnd == nullptr; });
    script->Do("open the line drop-down", [this] { ui::Click(ui::CenterOf(line().m_hWnd)); });
    script->Add("line drop-down open", [this] { return line().DropDown().m_hWnd != nullptr; });
    script->Do("line drop-down size", [this, expected] {
        CRect window;
        line().DropDown().GetWindowRect(&window);
        EXPECT_EQ(CSize(expected->lineList), window.Size());
        // Width 6 (item 9) ends inside the window.
        EXPECT_LE(line().DropDown().ItemRect(9).bottom, expected->lineList.cy);
    });
    // Escape here ends the modal loop with IDCANCEL, so Finish is not used.
    script->Do("Escape cancels the sheet", [] { ui::Key(VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, RunModal(sheet(), *script));
}

} // namespace
} // namespace sheettest
