// Test entry for the runtime side: painting and font tests need a QGuiApplication
// (offscreen platform) and one fixed font, so every test program gets both.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "test_font.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString error;
    if (!qovi_test::installTestFont(error)) {
        // The expected layouts hold for this font only: no test may run without it.
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
