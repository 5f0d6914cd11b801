#pragma once
// Shared pieces of the data-source tests: files in a private folder, the
// reports the host recorded, and float series compared value by value.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "object/folvane.h"
#include "folvane_test_support.h"
#include "store/curve_store.h"
#include "qovihost_standin.h"

namespace folvane_test {

// A private folder for test files.
class TempFolder {
public:
    // Makes it the only folder the stand-in host accepts file paths in.
    void allowOnly() const { qovi::standin::set_allowed_folders({path()}); }

    std::string path() const { return m_dir.path().toStdString(); }

    // Writes `bytes` into the folder and answers the file's path.
    std::string write(const std::string &name, const QByteArray &bytes) const
    {
        const QString file = m_dir.filePath(QString::fromStdString(name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return file.toStdString();
    }

private:
    QTemporaryDir m_dir;
};

inline std::vector<int> monitorCodes()
{
    std::vector<int> codes;
    for (const auto &entry : qovi::standin::monitor_reports())
        codes.push_back(entry.code);
    return codes;
}

inline std::vector<std::pair<int, std::string>> monitorEntries()
{
    std::vector<std::pair<int, std::string>> entries;
    for (const auto &entry : qovi::standin::monitor_reports())
        entries.emplace_back(entry.code, entry.text);
    return entries;
}

// Texts of the log lines, each with its function and kind.
struct LogLine {
    std::string function;
    int kind;
    std::string text;
    bool operator==(const LogLine &o) const { return function == o.function && kind == o.kind && text == o.text; }
};

inline std::vector<LogLine> logLines()
{
    std::vector<LogLine> lines;
    for (const auto &entry : qovi::standin::log_lines()) {
        EXPECT_EQ(entry.tag, "Folvane");
        lines.push_back({entry.function, entry.kind, entry.text});
    }
    return lines;
}

inline void PrintTo(const LogLine &l, std::ostream *os)
{
    *os << l.function << "/" << l.kind << ": " << l.text;
}

// Equal values, NaN matching NaN.
inline ::testing::AssertionResult sameSeries(const std::vector<float> &actual, const std::vector<float> &expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i) {
        const bool same = std::isnan(expected[i]) ? std::isnan(actual[i]) : actual[i] == expected[i];
        if (!same)
            return ::testing::AssertionFailure() << "at " << i << ": " << actual[i] << ", expected " << expected[i];
    }
    return ::testing::AssertionSuccess();
}

// `count` lines "i,10*i,100*i", i counting from `first`.
inline QByteArray numberedRows(int count, int first = 0)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += QByteArray::number(i) + ',' + QByteArray::number(10 * i) + ',' + QByteArray::number(100 * i) + '\n';
    return text;
}

// A free-curve object and a folder of files the host accepts.
class SourceTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_folder.allowOnly();
    }

    XYPictureDomain::CPicDataManger *store(int curve)
    {
        const auto found = m_object.m_mapCurveData.find(curve);
        return found == m_object.m_mapCurveData.end() ? nullptr : found->second;
    }

    // Checks the curve's stored series.
    ::testing::AssertionResult stored(int curve, const std::vector<float> &x, const std::vector<float> &y)
    {
        XYPictureDomain::CPicDataManger *s = store(curve);
        if (!s)
            return ::testing::AssertionFailure() << "curve " << curve << " has no store";
        if (auto r = sameSeries(s->GetXData(), x); !r)
            return r << " (X)";
        if (auto r = sameSeries(s->GetYData(), y); !r)
            return r << " (Y)";
        return ::testing::AssertionSuccess();
    }

    XYPictureDomain::Folvane m_object;
    TempFolder m_folder;
};

using Entries = std::vector<std::pair<int, std::string>>;

} // namespace folvane_test
