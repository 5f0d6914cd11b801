#pragma once
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace qovi_test {

// The font every painting test uses; the expected layouts are worked out by
// hand from its metrics, so no other font may stand in for it.
inline QString testFontFamily()
{
    return QStringLiteral("WenQuanYi Micro Hei");
}
inline QString testFontFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

// Loads the test font and makes it the application font. False, with the
// reason in error, when the file is missing or a fallback font would be used.
inline bool installTestFont(QString &error)
{
    const int id = QFontDatabase::addApplicationFont(testFontFile());
    if (id < 0) {
        error = QStringLiteral("cannot load the test font ") + testFontFile();
        return false;
    }
    if (!QFontDatabase::applicationFontFamilies(id).contains(testFontFamily())) {
        error = testFontFile() + QStringLiteral(" holds no family ") + testFontFamily();
        return false;
    }
    QFont font(testFontFamily());
    font.setPixelSize(12);
    const QString resolved = QFontInfo(font).family();
    if (resolved != testFontFamily()) {
        error = QStringLiteral("the test font resolves to ") + resolved;
        return false;
    }
    QGuiApplication::setFont(font);
    return true;
}

} // namespace qovi_test
