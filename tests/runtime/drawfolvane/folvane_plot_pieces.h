#pragma once
// Pens and the mark font of the plot fixtures.
#include <QFont>
#include <cstdint>

#include "afx_qt.h"
#include "kv_linguist.h"
#include "test_font.h"

namespace folvane_test {

inline tagLOGPEN logPen(uint32_t rgb, int width = 0, uint32_t style = 0)
{
    tagLOGPEN pen{};
    pen.lopnStyle = style;
    pen.lopnWidth.x = width;
    pen.lopnColor = rgb;
    return pen;
}

// The test font at 12 pixels as the font's only face.
inline void setTestFont(Kv::linguist::qovi_font_c &target)
{
    QFont font(qovi_test::testFontFamily());
    font.setPixelSize(12);
    target.faces().clear();
    target.faces().push_back({2052, font});
}

} // namespace folvane_test
