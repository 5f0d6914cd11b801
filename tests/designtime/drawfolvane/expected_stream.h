/*
 * Writes the bytes a free-curve stream should have from plain values, and names the byte span of
 * every item so a mismatch can be located. Stream holds the values, with the defaults of a new
 * object. StreamWriter::Write emits the header items, top items 1-29, the 31 items of each of the
 * 8 curves, then items 30-36, marking each item's [begin, end) as it goes. StreamLayout walks any
 * byte vector in the same order of fixed widths and counted fields. Its marks can be set against
 * the writer's, and ItemAt names the item that holds a given offset.
 */
#pragma once
// The free-curve stream as the layout table describes it, written item by
// item from plain values (not by the plug-in), with the place of every item
// so that a difference can be named.
#include "common/host_font_blob.h"
#include "common/host_string_form.h"
#include "common/le_bytes.h"
#include "folvane_stream_layout.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace folvane_ui_test {

// Written as four 4-byte values in this field order, 16 bytes in all, which is the width
// StreamLayout gives a pen.
struct Pen {
    uint32_t style;
    int32_t widthX;
    int32_t widthY;
    uint32_t colour; // 0x00BBGGRR
};

using Faces = std::vector<qovi::common::FontFace>;

// Fields follow the write order of the curve items, C1 through C31.
struct Curve {
    std::string name;                                                  // C1
    int32_t use = 0, sourceType = 0, maxRows = 20480;                  // C2-C4
    std::string startTime, endTime = "2028-01-01 00:00:00";            // C5, C6
    std::string group, groupX, groupStep, groupY;                      // C7-C10
    std::string filePath, fileStart, fileX, fileStep, fileY;           // C11-C15
    int32_t csvSource = 0;                                             // C16
    std::string tableVariable, tableStart, tableX, tableStep, tableY;  // C17-C21
    int32_t xySeparate = 0;                                            // C22
    std::string stringX, stringXY, stringY, stringStep;                // C23-C26
    Pen pen{0, 1, 1, 0x000000};                                        // C27
    std::string outputX, outputY;                                      // C28, C29
    int32_t outputXId = -1, outputYId = -1;                            // C30, C31
};

// Defaults: the values of a newly created object.
struct Stream {
    // The three header values are taken from the layout table's constants.
    double frameworkVersion = folvane_stream::kFrameworkVersion;
    double hostVersion = folvane_stream::kNoHostVersion;
    int32_t objectVersion = folvane_stream::kObjectVersion;

    int32_t xAxisOption = 1;                 // 1 (and 21)
    int32_t fill = 1;                        // 2
    std::string visibleExpr;                 // 3
    int32_t xDecimals = 3;                   // 4 (and 22)
    float yMax = 200.0f, yMin = 0.0f;        // 5, 6
    float xMax = 300.0f;                     // 7 (and 20)
    int32_t yMain = 4;                       // 8
    Pen yMainPen{0, 1, 1, 0x808080};
    int32_t yMinor = 2;                      // 9
    Pen yMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t xMain = 4;                       // 10
    Pen xMainPen{0, 1, 1, 0x808080};
    int32_t xMinor = 2;                      // 11
    Pen xMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t hideGrid = 0, yDecimals = 0;     // 12, 13
    uint32_t yMarkColour = 0;                // 14
    int32_t yMarkInterval = 1;               // 15
    Faces yMarkFont;                         // 16
    int32_t yMarkWidth = 30, hideYMark = 0;  // 17, 18
    float xMin = 0.0f;                       // 19
    // Items 20-22 repeat 7, 1 and 4 unless a test makes them differ.
    bool repeatsDiffer = false;
    float xMaxAgain = 0;
    int32_t xAxisOptionAgain = 0, xDecimalsAgain = 0;
    uint32_t xMarkColour = 0;                // 23
    int32_t xMarkInterval = 1;               // 24
    Faces xMarkFont;                         // 25
    int32_t xMarkHeight = 18, hideXMark = 0; // 26, 27
    int32_t curveType = 0, outputOn = 0;     // 28, 29
    std::array<Curve, 8> curves;
    int32_t visibleMode = 0, line = 1;       // 30, 31
    // Item 32: a count and the program bytes (the count may be set apart).
    std::vector<uint8_t> program;
    bool programCountSet = false;
    int32_t programCount = 0;
    uint32_t fillColour = 0xFFFFFF;          // 33
    Pen linePen{0, 2, 2, 0x800000};          // 34
    int32_t xMarkFontHeight = 25, yMarkFontHeight = 25; // 35, 36

    // The curve names of string 137 in the given form ("Curve%d", "曲线%d").
    void NameCurves(const char* format)
    {
        // The format gets the 1-based curve number, so "Curve%d" gives Curve1 through Curve8.
        // snprintf cuts a name longer than 63 bytes.
        for (size_t i = 0; i < curves.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, format, static_cast<int>(i + 1));
            curves[i].name = name;
        }
    }
};

struct Mark {
    std::string item;
    size_t begin, end;
};

class StreamWriter {
public:
    // Output and marks accumulate in the writer across calls, so one writer yields the bytes and
    // marks of one stream.
    std::vector<uint8_t> Write(const Stream& s)
    {
        const folvane_stream::Header header{s.frameworkVersion, s.hostVersion, s.objectVersion};
        // Each header item's bytes come from the layout table by index, under the table's own
        // name.
        for (size_t i = 0; i < std::size(folvane_stream::kHeaderItems); ++i)
            Item(folvane_stream::kHeaderItems[i].name, [&] {
                const std::vector<uint8_t> bytes = folvane_stream::headerItemBytes(header, i);
                m_out.insert(m_out.end(), bytes.begin(), bytes.end());
            });
        Top(1, [&] { I32(s.xAxisOption); });
        Top(2, [&] { I32(s.fill); });
        Top(3, [&] { Str(s.visibleExpr); });
        Top(4, [&] { I32(s.xDecimals); });
        Top(5, [&] { F32(s.yMax); });
        Top(6, [&] { F32(s.yMin); });
        Top(7, [&] { F32(s.xMax); });
        // Items 8-11 are a count followed by a pen, 4 + 16 bytes, matching StreamLayout's width
        // for them.
        Top(8, [&] { I32(s.yMain);
            PenOf(s.yMainPen); });
        Top(9, [&] { I32(s.yMinor);
            PenOf(s.yMinorPen); });
        Top(10, [&] { I32(s.xMain);
            PenOf(s.xMainPen); });
        Top(11, [&] { I32(s.xMinor);
            PenOf(s.xMinorPen); });
        Top(12, [&] { I32(s.hideGrid); });
        Top(13, [&] { I32(s.yDecimals); });
        Top(14, [&] { U32(s.yMarkColour); });
        Top(15, [&] { I32(s.yMarkInterval); });
        Top(16, [&] { Font(s.yMarkFont); });
        Top(17, [&] { I32(s.yMarkWidth); });
        Top(18, [&] { I32(s.hideYMark); });
        Top(19, [&] { F32(s.xMin); });
        // Items 20-22 repeat items 7, 1 and 4 unless repeatsDiffer is set.
        Top(20, [&] { F32(s.repeatsDiffer ? s.xMaxAgain : s.xMax); });
        Top(21, [&] { I32(s.repeatsDiffer ? s.xAxisOptionAgain : s.xAxisOption); });
        Top(22, [&] { I32(s.repeatsDiffer ? s.xDecimalsAgain : s.xDecimals); });
        Top(23, [&] { U32(s.xMarkColour); });
        Top(24, [&] { I32(s.xMarkInterval); });
        Top(25, [&] { Font(s.xMarkFont); });
        Top(26, [&] { I32(s.xMarkHeight); });
        Top(27, [&] { I32(s.hideXMark); });
        Top(28, [&] { I32(s.curveType); });
        Top(29, [&] { I32(s.outputOn); });
        // The curve blocks sit between items 29 and 30, with names such as "curve 3 C27".
        for (size_t i = 0; i < s.curves.size(); ++i) CurveItems(s.curves[i], "curve " + std::to_string(i + 1) + " C");
        Top(30, [&] { I32(s.visibleMode); });
        Top(31, [&] { I32(s.line); });
        Top(32, [&] {
            I32(s.programCountSet ? s.programCount : static_cast<int32_t>(s.program.size()));
            m_out.insert(m_out.end(), s.program.begin(), s.program.end());
        });
        Top(33, [&] { U32(s.fillColour); });
        Top(34, [&] { PenOf(s.linePen); });
        Top(35, [&] { I32(s.xMarkFontHeight); });
        Top(36, [&] { I32(s.yMarkFontHeight); });
        return m_out;
    }

    const std::vector<Mark>& Marks() const { return m_marks; }

    // The item that holds the byte at offset, or "after the end".
    std::string ItemAt(size_t offset) const
    {
        for (const Mark& mark : m_marks)
            if (offset >= mark.begin && offset < mark.end) return mark.item;
        return "after the end";
    }

private:
    void CurveItems(const Curve& c, const std::string& prefix)
    {
        // Every curve item is named with the prefix plus its C number.
        auto at = [&](int n, auto write) { Item(prefix + std::to_string(n), write); };
        at(1, [&] { Str(c.name); });
        at(2, [&] { I32(c.use); });
        at(3, [&] { I32(c.sourceType); });
        at(4, [&] { I32(c.maxRows); });
        at(5, [&] { Str(c.startTime); });
        at(6, [&] { Str(c.endTime); });
        at(7, [&] { Str(c.group); });
        at(8, [&] { Str(c.groupX); });
        at(9, [&] { Str(c.groupStep); });
        at(10, [&] { Str(c.groupY); });
        at(11, [&] { Str(c.filePath); });
        at(12, [&] { Str(c.fileStart); });
        at(13, [&] { Str(c.fileX); });
        at(14, [&] { Str(c.fileStep); });
        at(15, [&] { Str(c.fileY); });
        at(16, [&] { I32(c.csvSource); });
        at(17, [&] { Str(c.tableVariable); });
        at(18, [&] { Str(c.tableStart); });
        at(19, [&] { Str(c.tableX); });
        at(20, [&] { Str(c.tableStep); });
        at(21, [&] { Str(c.tableY); });
        at(22, [&] { I32(c.xySeparate); });
        at(23, [&] { Str(c.stringX); });
        at(24, [&] { Str(c.stringXY); });
        at(25, [&] { Str(c.stringY); });
        at(26, [&] { Str(c.stringStep); });
        at(27, [&] { PenOf(c.pen); });
        at(28, [&] { Str(c.outputX); });
        at(29, [&] { Str(c.outputY); });
        at(30, [&] { I32(c.outputXId); });
        at(31, [&] { I32(c.outputYId); });
    }

    template <class Write>
    void Top(int n, Write write)
    {
        Item("item " + std::to_string(n), write);
    }

    template <class Write>
    void Item(const std::string& name, Write write)
    {
        // The mark spans whatever the callback appended; the item's kind plays no part.
        const size_t begin = m_out.size();
        write();
        m_marks.push_back({name, begin, m_out.size()});
    }

    void I32(int32_t v) { qovi::common::append_le_i32(m_out, v); }
    void U32(uint32_t v) { qovi::common::append_le32(m_out, v); }
    // The float's raw bits are stored as a 32-bit value. For example, 200.0f has bits 0x43480000.
    void F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // The text goes through the host string form used for every string item.
    void Str(const std::string& text) { qovi::common::append_host_string(m_out, text); }
    void PenOf(const Pen& p)
    {
        U32(p.style);
        I32(p.widthX);
        I32(p.widthY);
        U32(p.colour);
    }
    // Count, then the environment's blob.
    void Font(const Faces& faces)
    {
        const std::vector<uint8_t> blob = qovi::common::write_font_blob(faces);
        I32(static_cast<int32_t>(blob.size()));
        m_out.insert(m_out.end(), blob.begin(), blob.end());
    }

    std::vector<uint8_t> m_out;
    std::vector<Mark> m_marks;
};

// The items of a stream found by walking the layout table over its bytes
// (counts taken as they stand); stops at the first item that does not fit.
class StreamLayout {
public:
    // The walk mirrors Write's order. Items 3, 16 and 25 are counted and 8-11 take 20 bytes; other
    // top items take 4. In each curve, C2-C4, C16, C22, C30 and C31 take 4 bytes, C27 takes 16,
    // and the rest are counted.
    explicit StreamLayout(const std::vector<uint8_t>& bytes) : m_bytes(bytes)
    {
        for (const folvane_stream::HeaderItem& item : folvane_stream::kHeaderItems) Fixed(item.name, item.width);
        for (int n = 1; n <= 29; ++n) {
            const std::string item = "item " + std::to_string(n);
            if (n == 3)
                Counted(item);
            else if (n == 16 || n == 25)
                Counted(item);
            else
                Fixed(item, n >= 8 && n <= 11 ? 4 + 16 : 4);
        }
        for (int curve = 1; curve <= 8; ++curve) {
            const std::string prefix = "curve " + std::to_string(curve) + " C";
            for (int c = 1; c <= 31; ++c) {
                const bool number = c == 2 || c == 3 || c == 4 || c == 16 || c == 22 || c == 30 || c == 31;
                if (c == 27)
                    Fixed(prefix + "27", 16);
                else if (number)
                    Fixed(prefix + std::to_string(c), 4);
                else
                    Counted(prefix + std::to_string(c));
            }
        }
        Fixed("item 30", 4);
        Fixed("item 31", 4);
        Counted("item 32");
        Fixed("item 33", 4);
        Fixed("item 34", 16);
        Fixed("item 35", 4);
        Fixed("item 36", 4);
    }

    const std::vector<Mark>& Marks() const { return m_marks; }

private:
    void Fixed(const std::string& item, size_t width)
    {
        // m_at never passes the size, so the subtraction cannot wrap. Once failed, every later
        // item is skipped, and the marks end at the first item that does not fit.
        if (m_failed || m_bytes.size() - m_at < width) {
            m_failed = true;
            return;
        }
        m_marks.push_back({item, m_at, m_at + width});
        m_at += width;
    }
    void Counted(const std::string& item)
    {
        if (m_failed || m_bytes.size() - m_at < 4) {
            m_failed = true;
            return;
        }
        const int32_t count = qovi::common::load_le_i32(m_bytes.data() + m_at);
        // The count is taken as it stands. With 10 bytes left, a count of 7 fails, because only 6
        // bytes follow the count, and a negative count fails too.
        if (count < 0 || m_bytes.size() - m_at - 4 < static_cast<size_t>(count)) {
            m_failed = true;
            return;
        }
        m_marks.push_back({item, m_at, m_at + 4 + static_cast<size_t>(count)});
        m_at += 4 + static_cast<size_t>(count);
    }

    // Read only while the constructor walks; Marks no longer needs the bytes.
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
    std::vector<Mark> m_marks;
};

} // namespace folvane_ui_test
