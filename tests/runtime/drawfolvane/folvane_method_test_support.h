/*
 * Sets up a free-curve object on a plot of known scale, together with host variables, a history
 * group and a CSV file, and drives its script methods through SvrRunFunc. call() wraps the
 * arguments in ScriptArgs and reads back the return value, the handled flag and any integer
 * result. Other helpers read the overlay list m_listGraph: its command types, the ids of Counted
 * commands, and the pen or colour a command leaves on a fresh painter. SetUp runs the base SetUp
 * first, which limits file paths to the private folder, and ends by clearing the host's records so
 * tests see only their own calls.
 */
#pragma once
// Shared pieces of the script-method tests: a free-curve object on a plot of
// known scale, script calls through SvrRunFunc, and what the overlay holds.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "datasave.h"
#include "folvane_source_test_support.h"
#include "overlay/graph.h"

namespace folvane_test {
namespace methods {

using Arg = qovi::standin::ScriptArgs::Arg;

// Short builders for the four argument kinds, so a call reads as call(14, {N(1), T("x")}).
inline Arg N(double v)
{
    return qovi::standin::ScriptArgs::number(v);
}
inline Arg T(std::string s)
{
    return qovi::standin::ScriptArgs::text(std::move(s));
}
inline Arg A(std::vector<double> v)
{
    return qovi::standin::ScriptArgs::number_array(std::move(v));
}
inline Arg V(int id)
{
    return qovi::standin::ScriptArgs::variable(id);
}

inline std::vector<Arg> numbers(std::initializer_list<double> values)
{
    std::vector<Arg> args;
    for (double v : values)
        args.push_back(N(v));
    return args;
}

// What a call answered.
struct Answer {
    // ret is what SvrRunFunc returned and handled is the record's flag. Equality also compares
    // result, so a test fails if an integer result appears where none was expected.
    int ret = 0;
    bool handled = false;
    std::optional<int> result; // the integer result, when one was set
    bool operator==(const Answer &o) const { return ret == o.ret && handled == o.handled && result == o.result; }
};

// gtest uses this to print an Answer in failure messages.
inline void PrintTo(const Answer &a, std::ostream *os)
{
    *os << "{ret " << a.ret << ", handled " << a.handled << ", result "
        << (a.result ? std::to_string(*a.result) : std::string("none")) << "}";
}

// A command that counts its deletion and knows its place.
class Counted : public Graph {
public:
    // The counter is held by reference, so it must outlive the command. Each deletion, such as the
    // ones in clearList, adds one.
    Counted(int &deleted, int id) : m_deleted(deleted), m_id(id) {}
    ~Counted() override { ++m_deleted; }
    void draw(QPainter *, XYPictureDomain::Folvane *) override {}
    int id() const { return m_id; }

private:
    int &m_deleted;
    int m_id;
};

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_'. The index prefix keeps names unique when two cases share one, e.g. "a b" at index 3
// gives "3_a_b".
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return std::to_string(info.index) + "_" + name;
}

// A free-curve object with a region of (0, 0)-(319, 119) and no marks: its
// curve rectangle is (0, 0)-(317, 117). X runs from -20 to 300, Y from 0
// to 100. Its variables, history and files serve the data methods.
class MethodTest : public SourceTest {
public:
    // Variable ids, in the order SetUp adds them.
    static constexpr int kGroup = 1, kXMember = 2, kYMember = 3, kLow = 4, kHigh = 5, kLowInt = 6, kHighInt = 7,
                         kRefusing = 8;
    static constexpr const char *kCsvFile = "curve.csv";

protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        namespace standin = qovi::standin;
        using standin::VariableType;
        const int ids[] = {
            standin::add_variable("plant", VariableType::integer, 0),
            standin::add_variable("count", VariableType::integer, 0),
            standin::add_variable("level", VariableType::integer, 0),
            standin::add_variable("low", VariableType::real, 0.0),
            standin::add_variable("high", VariableType::real, 0.0),
            standin::add_variable("low_int", VariableType::integer, 0),
            standin::add_variable("high_int", VariableType::integer, 0),
            standin::add_variable("refusing", VariableType::real, 0.0),
        };
        // The k constants above depend on this order of adding, so the test stops if the ids
        // drift.
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(ids[i], i + 1);
        // Every set on "refusing" fails, for the tests of a method whose output variable cannot be
        // written.
        standin::inject_variable_failure(kRefusing, standin::VariableOp::set);
        standin::add_variable("xy", VariableType::text, "1,10,2,20");
        standin::add_variable("xs", VariableType::text, "5,6,7");
        standin::add_variable("ys", VariableType::text, "50\n60\n70");
        standin::add_variable("table", VariableType::text, "0,5\n1,6\n");
        // The group "plant" has an int32 member "count" and a float member "level", the variables
        // added first.
        standin::define_group("plant", {{"count", QOVI_VT_INT32}, {"level", QOVI_VT_FLOAT}});
        const time_t start =
            static_cast<time_t>(QDateTime::fromString("2026-3-1 08:00:00", "yyyy-M-d hh:mm:ss").toSecsSinceEpoch());
        // Three records one second apart, with values (0, 0), (10, 1) and (20, 2).
        for (int i = 0; i < 3; ++i)
            standin::add_history_record("plant", start + i, {10.0 * i, double(i)});
        m_folder.write(kCsvFile, "x,a,b\n1,10,100\n2,20,200\n");

        m_object.set_region(0, 0, 319, 119);
        m_object.m_bNoXMark = m_object.m_bNoYMark = 1;
        m_object.m_bFillPlot = m_object.m_bFramePlot = 0;
        m_object.m_bNoGrid = 1;
        m_object.m_fXMin = -20;
        m_object.m_fXMax = 300;
        m_object.m_fYMin = 0;
        m_object.m_fYMax = 100;
        m_object.m_fCurveYMin.fill(0);
        m_object.m_fCurveYMax.fill(100);
        // Curve 2 alone gets a different Y range, so tests can tell which curve's range a method
        // used.
        m_object.m_fCurveYMin[2] = -5.5f;
        m_object.m_fCurveYMax[2] = 7.25f;
        m_object.m_nXMainGrid = m_object.m_nYMainGrid = 4;
        m_object.m_nXMarkStep = m_object.m_nYMarkStep = 1;
        m_object.m_nXDecimal = m_object.m_nYDecimal = 1;
        // Drops whatever SetUp itself caused, so each test sees only the records of its own calls.
        standin::clear_records();
    }

public:
    using SourceTest::m_object;
    using SourceTest::store;
    using SourceTest::stored;

    // The arguments live on this frame, and the record points at them only for the length of the
    // call. The result is filled in only when the method set one.
    Answer call(int method, std::vector<Arg> args)
    {
        qovi::standin::ScriptArgs a(std::move(args));
        ScriptCallRecord record;
        record.method = method;
        record.args = &a;
        Answer answer;
        answer.ret = m_object.SvrRunFunc(&record);
        answer.handled = record.handled != 0;
        if (a.has_int_result())
            answer.result = a.int_result();
        return answer;
    }

    // m_image is never cleared, so the pixels of successive paints pile up.
    void paint()
    {
        QPainter painter(&m_image);
        painter.save();
        m_object.Draw(&painter);
        painter.restore();
    }

    // The list owns its commands: each one is deleted, then the list is emptied so no dangling
    // pointers remain.
    void clearList()
    {
        for (Graph *g : m_object.m_listGraph)
            delete g;
        m_object.m_listGraph.clear();
    }

    // Brush colour, a line, line colour and line width, through their methods.
    void appendStateCommands()
    {
        // An ASSERT failure here returns only from this helper. The calling test goes on unless it
        // checks HasFatalFailure.
        ASSERT_EQ(call(14, {N(1), N(1), N(1), N(100)}).ret, 1);
        ASSERT_EQ(call(20, {N(0), N(0), N(1), N(1)}).ret, 1);
        ASSERT_EQ(call(15, {N(2), N(2), N(2), N(100)}).ret, 1);
        ASSERT_EQ(call(16, {N(3)}).ret, 1);
    }

    std::vector<int> commandTypes() const
    {
        std::vector<int> types;
        for (Graph *g : m_object.m_listGraph)
            types.push_back(g->type());
        return types;
    }

    std::vector<int> countedIds() const
    {
        std::vector<int> ids;
        // static_cast is valid only when the test filled the list with Counted commands alone.
        for (Graph *g : m_object.m_listGraph)
            ids.push_back(static_cast<Counted *>(g)->id());
        return ids;
    }

    // The pen a command leaves on a fresh painter.
    QPen paintedPen(Graph &command)
    {
        // A fresh painter on a small image, so the pen comes from the command alone and not from
        // earlier drawing.
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        command.draw(&painter, &m_object);
        return painter.pen();
    }

    // The brush or pen colour a state command leaves on a fresh painter.
    QColor paintedColor(Graph &command, bool brush)
    {
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        command.draw(&painter, &m_object);
        return brush ? painter.brush().color() : painter.pen().color();
    }

    // Same size as the object's region, 320 by 120.
    QImage m_image{320, 120, QImage::Format_ARGB32_Premultiplied};
};

} // namespace methods
} // namespace folvane_test
