// Test entry for the runtime side: painting and font tests need a QGuiApplication
// (offscreen platform) and one fixed font, so every test program gets both.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "test_font.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qovi_test::installTestFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
