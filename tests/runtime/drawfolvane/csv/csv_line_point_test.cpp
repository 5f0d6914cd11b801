// A data line's point: its columns are among the fields the host's split
// gives, each field's number as strtod reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_line_point.h"
#include "folvane_test_support.h"

namespace {

using folvane_test::HostTest;
using XYPictureDomain::CsvColumns;

// The point of one line, its fields split afresh.
bool CsvLinePoint(const char *line, size_t length, CsvColumns columns, float &x, float &y)
{
    XYPictureDomain::CsvLineFields fields;
    fields.split(line, length);
    return fields.point(columns, x, y);
}

using CsvLineFields = HostTest;

TEST_F(CsvLineFields, LinePointsComeFromTheHostsFields)
{
    const struct {
        const char *line;
        CsvColumns columns;
        bool read;
        float x, y;
    } cases[] = {
        {"1,2", {1, 2}, true, 1, 2},     {"1,2", {2, 1}, true, 2, 1},
        {"1,2", {0, 2}, true, 0, 2},     {"1,2", {1, 3}, false, 0, 0},
        {"1,2", {-1, 1}, false, 0, 0},   {"", {0, 1}, true, 0, 0},
        {"4,,6", {1, 2}, true, 4, 0},    {" 7 ,\t-8e1x,9", {1, 2}, true, 7, -80},
        {"\"3\",4", {1, 2}, true, 0, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        float x = 0;
        float y = 0;
        ASSERT_EQ(CsvLinePoint(c.line, std::char_traits<char>::length(c.line), c.columns, x, y), c.read);
        if (c.read) {
            EXPECT_EQ(y, c.y);
            if (c.columns.x != 0)
                EXPECT_EQ(x, c.x);
        }
    }
    // Another host's fields: its split decides which field is which column.
    qovi::standin::set_csv_splitter([](const std::string &, std::vector<std::string> &out, char) {
        out = {"0.5", "1e3"};
    });
    float x = 0;
    float y = 0;
    ASSERT_TRUE(CsvLinePoint("9,9,9", 5, CsvColumns{2, 1}, x, y));
    EXPECT_EQ(x, 1000.0f);
    EXPECT_EQ(y, 0.5f);
}

} // namespace
