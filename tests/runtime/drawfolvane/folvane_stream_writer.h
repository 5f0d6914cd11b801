/*
 * Serialises a FolvaneFields value, item by item, into the little-endian byte stream the reader
 * consumes, and records a named [begin, end) byte range for each item in marks. stream writes the
 * header followed by the current body; bodyOnly writes just a body in one of the BodyLayout
 * variants. Every item passes through mark, which brackets the bytes one lambda appends. The i32,
 * u32, f32, str, pen and font helpers each append one field encoding. FolvaneFields and
 * CurveFields hold one member per item.
 */
#pragma once
// Test-side writer of the free-curve property stream, item by item in the
// design-time layout. The defaults of FolvaneFields are those of a newly
// created design-time object.
//
//   header   as folvane_stream_layout.h describes it
//   1-29     plot, grid, marks, fonts
//   C1-C31   eight curve records
//   30-36    visibility, frame, compiled program, fill, frame pen, font heights
//
// Fonts are written as the environment writes them with its flag set: int32
// byte count, then the host font blob.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/host_font_blob.h"
#include "common/host_string_form.h"
#include "common/le_bytes.h"
#include "folvane_stream_layout.h"

namespace folvane_test {

// pen() writes the fields in declaration order as four 32-bit words, 16 bytes in all.
struct StoredPen {
    uint32_t style;
    int32_t widthX;
    int32_t widthY;
    uint32_t colour; // Windows 0x00BBGGRR
};

// Members follow the curve items in stream order; each trailing comment gives the item number it
// feeds.
struct CurveFields {
    std::string name;                             // C1
    int32_t use = 0;                              // C2
    int32_t sourceType = 0;                       // C3
    int32_t maxRows = 20480;                      // C4
    std::string startTime;                        // C5
    std::string endTime = "2028-01-01 00:00:00";  // C6
    std::string group, groupX, groupStep, groupY; // C7-C10
    std::string filePath, fileStartLine, fileXColumn, fileStep, fileYColumn;           // C11-C15
    int32_t csvSource = 0;                                                             // C16
    std::string tableVariable, tableStartLine, tableXColumn, tableStep, tableYColumn;  // C17-C21
    int32_t xySeparate = 0;                                                            // C22
    std::string stringX, stringXY, stringY, stringStep;                                // C23-C26
    StoredPen pen{0, 1, 1, 0x000000};                                                  // C27
    std::string outputX, outputY;                                                      // C28, C29
    int32_t outputXId = -1, outputYId = -1;                                            // C30, C31
};

// Names the curves in sequence: curves[0] gets "曲线1" and curves[7] gets "曲线8". snprintf cuts the
// name at 31 bytes.
struct FolvaneFields {
    FolvaneFields()
    {
        for (size_t i = 0; i < curves.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "曲线%zu", i + 1);
            curves[i].name = name;
        }
    }

    // The three header fields are passed to the layout's header writer, not written by the body.
    double frameworkVersion = folvane_stream::kFrameworkVersion;
    // An environment answering major 3.3 and minor 2.5883.
    double hostVersion = folvane_stream::hostVersion(3.3f, 2.5883f);
    int32_t objectVersion = folvane_stream::kObjectVersion;

    int32_t xAxisOption = 1;    // 1, again as 21
    int32_t fill = 1;           // 2
    std::string visibleExpr;    // 3
    int32_t xDecimals = 3;      // 4, again as 22
    float yMax = 200.0f;        // 5
    float yMin = 0.0f;          // 6
    float xMax = 300.0f;        // 7, again as 20
    int32_t yMainGrid = 4;      // 8
    // The pen belongs to item 8 and is written right after the count, under the mark "item 8 pen";
    // the three pens below follow the same pattern.
    StoredPen yMainPen{0, 1, 1, 0x808080};
    int32_t yMinorGrid = 2;     // 9
    StoredPen yMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t xMainGrid = 4;      // 10
    StoredPen xMainPen{0, 1, 1, 0x808080};
    int32_t xMinorGrid = 2;     // 11
    StoredPen xMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t hideGrid = 0;       // 12
    int32_t yDecimals = 0;      // 13
    uint32_t yMarkColour = 0;   // 14
    int32_t yMarkInterval = 1;  // 15
    std::vector<qovi::common::FontFace> yMarkFont; // 16: a new font object holds no face
    int32_t yMarkWidth = 30;    // 17
    int32_t hideYMark = 0;      // 18
    float xMin = 0.0f;          // 19
    uint32_t xMarkColour = 0;   // 23
    int32_t xMarkInterval = 1;  // 24
    std::vector<qovi::common::FontFace> xMarkFont; // 25
    int32_t xMarkHeight = 18;   // 26
    int32_t hideXMark = 0;      // 27
    int32_t curveType = 0;      // 28
    int32_t outputOn = 0;       // 29

    // Eight records, written between item 29 and item 30 in index order.
    std::array<CurveFields, 8> curves;

    int32_t visibleMode = 0;            // 30
    int32_t frame = 1;                  // 31
    // Written as an int32 byte count followed by the raw bytes; an empty program writes only the
    // count 0.
    std::vector<uint8_t> visibleProgram; // 32
    uint32_t fillColour = 0xFFFFFF;     // 33
    StoredPen linePen{0, 2, 2, 0x800000}; // 34
    int32_t xMarkFontHeight = 25;       // 35
    int32_t yMarkFontHeight = 25;       // 36
};

// Body layouts: the current one and two older ones without some curve items.
enum class BodyLayout { v315, v316, v322 };

// Where one item lies in the stream: [begin, end).
struct ItemMark {
    // item is the name given to mark; begin and end are byte offsets into the writer's output.
    std::string item;
    size_t begin;
    size_t end;
};

// m_out and m_marks are only ever appended to, so use one writer per stream.
class FolvaneStreamWriter {
public:
    // Returns a copy of the bytes; marks() then covers every header and body item.
    std::vector<uint8_t> stream(const FolvaneFields &f)
    {
        header(f);
        body(f, BodyLayout::v322);
        return m_out;
    }

    // On a fresh writer, the body starts at offset 0, so the marks give offsets relative to the
    // body.
    std::vector<uint8_t> bodyOnly(const FolvaneFields &f, BodyLayout layout)
    {
        body(f, layout);
        return m_out;
    }

    const std::vector<ItemMark> &marks() const { return m_marks; }

private:
    void header(const FolvaneFields &f)
    {
        // The layout helpers give the bytes of header item i; each such run is marked with the
        // kHeaderItems name.
        const folvane_stream::Header h{f.frameworkVersion, f.hostVersion, f.objectVersion};
        for (size_t i = 0; i < std::size(folvane_stream::kHeaderItems); ++i)
            mark(folvane_stream::kHeaderItems[i].name, [&] {
                const std::vector<uint8_t> bytes = folvane_stream::headerItemBytes(h, i);
                m_out.insert(m_out.end(), bytes.begin(), bytes.end());
            });
    }

    // Curves get the prefixes "curve 1 " through "curve 8 ", which completes their mark names in
    // curve().
    void body(const FolvaneFields &f, BodyLayout layout)
    {
        plotItems(f);
        for (size_t i = 0; i < f.curves.size(); ++i)
            curve(f.curves[i], "curve " + std::to_string(i + 1) + " ", layout);
        tailItems(f);
    }

    void plotItems(const FolvaneFields &f)
    {
        item(1, [&] { i32(f.xAxisOption); });
        item(2, [&] { i32(f.fill); });
        item(3, [&] { str(f.visibleExpr); });
        item(4, [&] { i32(f.xDecimals); });
        item(5, [&] { f32(f.yMax); });
        item(6, [&] { f32(f.yMin); });
        item(7, [&] { f32(f.xMax); });
        mark("item 8 count", [&] { i32(f.yMainGrid); });
        mark("item 8 pen", [&] { pen(f.yMainPen); });
        mark("item 9 count", [&] { i32(f.yMinorGrid); });
        mark("item 9 pen", [&] { pen(f.yMinorPen); });
        mark("item 10 count", [&] { i32(f.xMainGrid); });
        mark("item 10 pen", [&] { pen(f.xMainPen); });
        mark("item 11 count", [&] { i32(f.xMinorGrid); });
        mark("item 11 pen", [&] { pen(f.xMinorPen); });
        item(12, [&] { i32(f.hideGrid); });
        item(13, [&] { i32(f.yDecimals); });
        item(14, [&] { u32(f.yMarkColour); });
        item(15, [&] { i32(f.yMarkInterval); });
        item(16, [&] { font(f.yMarkFont); });
        item(17, [&] { i32(f.yMarkWidth); });
        item(18, [&] { i32(f.hideYMark); });
        item(19, [&] { f32(f.xMin); });
        item(20, [&] { f32(f.xMax); });
        item(21, [&] { i32(f.xAxisOption); });
        item(22, [&] { i32(f.xDecimals); });
        item(23, [&] { u32(f.xMarkColour); });
        item(24, [&] { i32(f.xMarkInterval); });
        item(25, [&] { font(f.xMarkFont); });
        item(26, [&] { i32(f.xMarkHeight); });
        item(27, [&] { i32(f.hideXMark); });
        item(28, [&] { i32(f.curveType); });
        item(29, [&] { i32(f.outputOn); });
    }

    // v322 writes all 31 items, v316 leaves out C6, and v315 leaves out C6 and C16-C21, which
    // writes 24 items per curve.
    void curve(const CurveFields &c, const std::string &prefix, BodyLayout layout)
    {
        // Names the mark with the curve prefix plus "C" and the item number, for example "curve 3
        // C16".
        auto at = [&](int n, auto write) { mark(prefix + "C" + std::to_string(n), write); };
        at(1, [&] { str(c.name); });
        at(2, [&] { i32(c.use); });
        at(3, [&] { i32(c.sourceType); });
        at(4, [&] { i32(c.maxRows); });
        at(5, [&] { str(c.startTime); });
        if (layout == BodyLayout::v322)
            at(6, [&] { str(c.endTime); });
        at(7, [&] { str(c.group); });
        at(8, [&] { str(c.groupX); });
        at(9, [&] { str(c.groupStep); });
        at(10, [&] { str(c.groupY); });
        at(11, [&] { str(c.filePath); });
        at(12, [&] { str(c.fileStartLine); });
        at(13, [&] { str(c.fileXColumn); });
        at(14, [&] { str(c.fileStep); });
        at(15, [&] { str(c.fileYColumn); });
        if (layout != BodyLayout::v315) {
            at(16, [&] { i32(c.csvSource); });
            at(17, [&] { str(c.tableVariable); });
            at(18, [&] { str(c.tableStartLine); });
            at(19, [&] { str(c.tableXColumn); });
            at(20, [&] { str(c.tableStep); });
            at(21, [&] { str(c.tableYColumn); });
        }
        at(22, [&] { i32(c.xySeparate); });
        at(23, [&] { str(c.stringX); });
        at(24, [&] { str(c.stringXY); });
        at(25, [&] { str(c.stringY); });
        at(26, [&] { str(c.stringStep); });
        at(27, [&] { pen(c.pen); });
        at(28, [&] { str(c.outputX); });
        at(29, [&] { str(c.outputY); });
        at(30, [&] { i32(c.outputXId); });
        at(31, [&] { i32(c.outputYId); });
    }

    void tailItems(const FolvaneFields &f)
    {
        item(30, [&] { i32(f.visibleMode); });
        item(31, [&] { i32(f.frame); });
        // The count is the program's size cast to int32, written before the bytes it describes.
        item(32, [&] {
            i32(static_cast<int32_t>(f.visibleProgram.size()));
            m_out.insert(m_out.end(), f.visibleProgram.begin(), f.visibleProgram.end());
        });
        item(33, [&] { u32(f.fillColour); });
        item(34, [&] { pen(f.linePen); });
        item(35, [&] { i32(f.xMarkFontHeight); });
        item(36, [&] { i32(f.yMarkFontHeight); });
    }

    template <class Write>
    void item(int n, Write write)
    {
        mark("item " + std::to_string(n), write);
    }

    // The range covers exactly the bytes write appended; a write that appends nothing gives begin
    // == end.
    template <class Write>
    void mark(const std::string &name, Write write)
    {
        const size_t begin = m_out.size();
        write();
        m_marks.push_back({name, begin, m_out.size()});
    }

    // Four bytes, least significant first.
    void i32(int32_t v) { qovi::common::append_le_i32(m_out, v); }
    void u32(uint32_t v) { qovi::common::append_le32(m_out, v); }
    // Writes the float's bit pattern unchanged: 200.0f is 0x43480000, which appears as 00 00 48
    // 43.
    void f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    // Uses the host string form that the reader expects for every string item.
    void str(const std::string &s) { qovi::common::append_host_string(m_out, s); }
    void pen(const StoredPen &p)
    {
        u32(p.style);
        i32(p.widthX);
        i32(p.widthY);
        u32(p.colour);
    }
    // The count is taken from the built blob, so it always equals the number of bytes that follow.
    void font(const std::vector<qovi::common::FontFace> &faces)
    {
        const std::vector<uint8_t> blob = qovi::common::write_font_blob(faces);
        i32(static_cast<int32_t>(blob.size()));
        m_out.insert(m_out.end(), blob.begin(), blob.end());
    }

    // Stream bytes, appended by each helper in call order.
    std::vector<uint8_t> m_out;
    // One entry per mark call, in write order.
    std::vector<ItemMark> m_marks;
};

} // namespace folvane_test
