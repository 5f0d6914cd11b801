#pragma once
#include <cstdio>
#include <cstdlib>
// What the targets of the runtime objects share: a Qt application on the
// offscreen platform with the tests' font, and a fresh stand-in host per
// input with a few variables, a history group and one CSV file, so that the
// data sources and the visibility program of an input find something to read.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <ctime>
#include <string>

#include "qovihost_standin.h"
#include "test_font.h"

namespace qovi_fuzz {

inline const char *kCsvFileName = "data.csv";

// The folder the host accepts file paths in; it holds data.csv only.
inline const QTemporaryDir &dataFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

inline void startRuntime()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv); // kept until exit
    (void)app;
    QString fontError;
    if (!qovi_test::installTestFont(fontError)) {
        std::fprintf(stderr, "%s\n", qPrintable(fontError));
        std::abort();
    }
    QFile csv(dataFolder().filePath(QString::fromUtf8(kCsvFileName)));
    if (csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
        csv.write("x,y\n0,1\n10,40\n20,15\n30,90\n");
}

// Ids in the order added, from 1: the ids a stream's program and outputs name.
inline void freshHost()
{
    namespace standin = qovi::standin;
    using standin::VariableType;
    standin::reset();
    standin::set_allowed_folders({dataFolder().path().toStdString()});
    standin::add_variable("n", VariableType::integer, 5);
    standin::add_variable("r", VariableType::real, 2.5);
    standin::add_variable("on", VariableType::on_off, 1);
    standin::add_variable("s", VariableType::text, "1,2,3,4");
    standin::add_variable("xy", VariableType::text, "0,0,1,1,2,4");
    standin::add_variable("csv", VariableType::text, "1,2\n2,3\n3,5\n");
    standin::add_variable("path", VariableType::text, kCsvFileName);
    standin::add_variable("out", VariableType::real, 0.0);
    standin::define_group("g", {{"a", QOVI_VT_DOUBLE}, {"b", QOVI_VT_INT32}});
    for (int i = 0; i < 4; ++i)
        standin::add_history_record("g", time_t{1700000000} + 60 * i, {i * 1.5, double(i * i)});
}

} // namespace qovi_fuzz
