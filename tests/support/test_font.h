#pragma once
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

namespace qovi_test {

// The font every painting test uses; expectations come from its QFontMetrics.
inline QString testFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

inline void installTestFont()
{
    QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    QFont font(testFontFamily());
    font.setPixelSize(12);
    QGuiApplication::setFont(font);
}

} // namespace qovi_test
