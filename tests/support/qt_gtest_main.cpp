// Test entry for the runtime side: painting and font tests need a QGuiApplication
// (offscreen platform; on Windows the default one, which serves application
// fonts) and one fixed font, so every test program gets both.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "test_exit_status.h"
#include "test_font.h"

// A test program may set its process up before Qt starts its threads (the
// file-browser tests enter their private storage here). The default does nothing.
__attribute__((weak)) void qoviTestSetUpProcess() {}

int main(int argc, char **argv)
{
    qoviTestSetUpProcess();
#ifndef _WIN32
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QGuiApplication app(argc, argv);
    QString error;
    if (!qovi_test::installTestFont(error)) {
        // The expected layouts hold for this font only: no test may run without it.
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return qoviTestExitStatus(RUN_ALL_TESTS());
}
