// The icon view: the grid of cells, and the highlight of the pressed one.
#include "torbel_paint_layout.h"

namespace {

using namespace torbel_test;

using TorbelIcons = TorbelTest;

// Icon size 70: cells 99 x 116; a content area 300 wide holds 3 cells to a line.
TEST_F(TorbelIcons, IconGridCellsAndHighlight)
{
    for (const char *name : {"a", "b", "c", "d", "e"})
        writeFile(kUser + "/icons/" + name, "x");
    TorbelFields f = layoutFields();
    f.viewMode = 1;
    f.hScroll = 0;
    const auto o = makeTorbel(f, 0, 0, 327, 399);
    o->m_strCurPath = kUser + "/icons";
    o->m_bAtRoot = 0;
    paint(*o, 340, 420);
    EXPECT_EQ(o->m_rcContent, QRect(QPoint(0, 0), QPoint(299, 399)));
    EXPECT_EQ(o->m_nItemCount, 5);
    // The last entry (index 4) sits in column 1 of line 1.
    EXPECT_EQ(o->m_rcCell, QRect(QPoint(99, 116), QPoint(197, 231)));
    EXPECT_EQ(o->RunAndDrawObj(22222, 2 * 99 + 50, 116 + 50), 0); // index 5: after the last cell
    EXPECT_EQ(o->m_nSelIndex, 5);
    EXPECT_EQ(o->RunAndDrawObj(22222, 50, 116 + 50), 1); // index 3
    EXPECT_EQ(o->m_nSelIndex, 3);
    const QImage image = paint(*o, 340, 420);
    // Cell 3 is {0, 116, 98, 231}: highlight {4, 120, 94, 231}, picture 70 x 70 at (14, 130).
    EXPECT_EQ(rgbAt(image, 4, 120), kSelect);
    EXPECT_EQ(rgbAt(image, 94, 231), kSelect);
    EXPECT_EQ(rgbAt(image, 3, 120), kBack);
    EXPECT_EQ(rgbAt(image, 4, 119), kBack);
    EXPECT_NE(rgbAt(image, 14 + 35, 130 + 35), kSelect); // the file picture covers the middle
    EXPECT_EQ(rgbAt(image, 4, 4), kBack); // cell 0 is not highlighted
}

} // namespace
