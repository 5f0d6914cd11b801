#pragma once
// The text that curves on different columns of one CSV file read, for the
// tests of the one pass over it: the reader's, the cache's and the load's.
#include <QByteArray>
#include <cstring>
#include <string>
#include <vector>

namespace folvane_test {

// Plain 9-column rows, each column its own values, so that a reader given
// its neighbour's column reads other numbers.
inline QByteArray plainRows(int count, int first)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i) {
        text += QByteArray::number(i);
        for (int column = 2; column <= 9; ++column)
            text += ',' + QByteArray::number(column * 1000 + i) + '.' + QByteArray::number(column);
        text += '\n';
    }
    return text;
}

// Plain rows between lines whose fields the quick number reading declines
// or that some readers cannot read: a quoted field, a short line, blanks,
// hexadecimal, infinity and exponents, an empty field, a CRLF end, and a
// last line without its end.
inline QByteArray mixedText()
{
    return "time,a,b,c,d,e,f,g,h\n" + plainRows(40, 1) + "41,2041,\"3041\",4041,5041,6041,7041,8041,9041\n" +
           plainRows(5, 42) + "47,2047,3047\n" + plainRows(30, 48) + "78, 2078,0x1F,inf,-7e2,6078,,8078,9078\r\n" +
           plainRows(20, 79) + "99,2099,3099,4099,5099,6099,7099,8099,9099";
}

inline bool sameBits(const std::vector<float> &a, const std::vector<float> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// A reader's settings, as the text of a trace.
template <class Case>
std::string describe(const Case &c)
{
    return "columns " + std::to_string(c.xColumn) + ", " + std::to_string(c.yColumn) + ", start " +
           std::to_string(c.startRow) + ", count " + std::to_string(c.rowCount) + ", step " + std::to_string(c.xStep);
}

} // namespace folvane_test
