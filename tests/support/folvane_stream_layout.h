#pragma once
// The free-curve property stream, item by item: the one description that the
// tests of both stacks and the cross-stack script (through the
// folvane_stream_header tool) use (portable C++17: no Qt, no Win32).
//
//   header   0   double framework version (3.314317)
//            8   double host version: major + minor / 100 in double, from the
//                two floats the environment answers; -1.0 when it answers none
//            16  int32 object version (332001)
//   1-29     plot, grid, marks, fonts
//   C1-C31   eight curve records
//   30-36    visibility, frame, compiled program, fill, frame pen, font heights
//
// Little-endian throughout. Fonts are written as the environment writes them
// with its flag set: int32 byte count, then the host font blob.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "common/le_bytes.h"
#include "stream_item_writer.h"

namespace folvane_stream {

inline constexpr double kFrameworkVersion = 3.314317;
inline constexpr int32_t kObjectVersion = 332001;
using stream_items::kNoHostVersion;
inline constexpr size_t kHeaderSize = 20;

using stream_items::hostVersion;

struct Header {
    double frameworkVersion = kFrameworkVersion;
    double hostVersion = kNoHostVersion;
    int32_t objectVersion = kObjectVersion;
};

// One header item: its name, where it starts and how wide it is.
struct HeaderItem {
    const char *name;
    size_t offset;
    size_t width;
};

inline constexpr HeaderItem kHeaderItems[] = {
    {"header framework version", 0, 8},
    {"header host version", 8, 8},
    {"header object version", 16, 4},
};

// The bytes of one header item (index into kHeaderItems).
inline std::vector<uint8_t> headerItemBytes(const Header &h, size_t index)
{
    std::vector<uint8_t> out;
    if (index == 0)
        qovi::common::append_le_double(out, h.frameworkVersion);
    else if (index == 1)
        qovi::common::append_le_double(out, h.hostVersion);
    else
        qovi::common::append_le_i32(out, h.objectVersion);
    return out;
}

// ---- the body -------------------------------------------------------------

using stream_items::Faces;
using stream_items::ItemMark;

struct StoredPen {
    uint32_t style;
    int32_t widthX;
    int32_t widthY;
    uint32_t colour; // Windows 0x00BBGGRR
};
static_assert(sizeof(StoredPen) == 16, "a pen is four 32-bit words in the stream");

struct CurveFields {
    std::string name; // C1
    int32_t use = 0; // C2
    int32_t sourceType = 0; // C3
    int32_t maxRows = 20480; // C4
    std::string startTime; // C5
    std::string endTime = "2028-01-01 00:00:00"; // C6
    std::string group, groupX, groupStep, groupY; // C7-C10
    std::string filePath, fileStartLine, fileXColumn, fileStep, fileYColumn; // C11-C15
    int32_t csvSource = 0; // C16
    std::string tableVariable, tableStartLine, tableXColumn, tableStep, tableYColumn; // C17-C21
    int32_t xySeparate = 0; // C22
    std::string stringX, stringXY, stringY, stringStep; // C23-C26
    StoredPen pen{0, 1, 1, 0x000000}; // C27
    std::string outputX, outputY; // C28, C29
    int32_t outputXId = -1, outputYId = -1; // C30, C31
};

// The values of a new object, apart from what the environment gives it: no
// host version and unnamed curves (each stack's tests set their own).
struct FolvaneFields {
    double frameworkVersion = kFrameworkVersion;
    double hostVersion = kNoHostVersion;
    int32_t objectVersion = kObjectVersion;

    int32_t xAxisOption = 1; // 1, again as 21
    int32_t fill = 1; // 2
    std::string visibleExpr; // 3
    int32_t xDecimals = 3; // 4, again as 22
    float yMax = 200.0f; // 5
    float yMin = 0.0f; // 6
    float xMax = 300.0f; // 7, again as 20
    int32_t yMainGrid = 4; // 8
    StoredPen yMainPen{0, 1, 1, 0x808080};
    int32_t yMinorGrid = 2; // 9
    StoredPen yMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t xMainGrid = 4; // 10
    StoredPen xMainPen{0, 1, 1, 0x808080};
    int32_t xMinorGrid = 2; // 11
    StoredPen xMinorPen{0, 1, 1, 0xD0D0D0};
    int32_t hideGrid = 0; // 12
    int32_t yDecimals = 0; // 13
    uint32_t yMarkColour = 0; // 14
    int32_t yMarkInterval = 1; // 15
    Faces yMarkFont; // 16: a new font object holds no face
    int32_t yMarkWidth = 30; // 17
    int32_t hideYMark = 0; // 18
    float xMin = 0.0f; // 19
    // Items 20-22 repeat 7, 1 and 4 unless a test makes them differ.
    bool repeatsDiffer = false;
    float xMaxAgain = 0;
    int32_t xAxisOptionAgain = 0, xDecimalsAgain = 0;
    uint32_t xMarkColour = 0; // 23
    int32_t xMarkInterval = 1; // 24
    Faces xMarkFont; // 25
    int32_t xMarkHeight = 18; // 26
    int32_t hideXMark = 0; // 27
    int32_t curveType = 0; // 28
    int32_t outputOn = 0; // 29

    std::array<CurveFields, 8> curves;

    int32_t visibleMode = 0; // 30
    int32_t frame = 1; // 31
    // Item 32: a count and the program bytes (the count may be set apart).
    std::vector<uint8_t> visibleProgram;
    bool programCountSet = false;
    int32_t programCount = 0;
    uint32_t fillColour = 0xFFFFFF; // 33
    StoredPen linePen{0, 2, 2, 0x800000}; // 34
    int32_t xMarkFontHeight = 25; // 35
    int32_t yMarkFontHeight = 25; // 36

    // Curve names from a printf format of the curve number ("曲线%d", "Curve%d").
    void nameCurves(const char *format)
    {
        for (size_t i = 0; i < curves.size(); ++i) {
            char name[64];
            std::snprintf(name, sizeof name, format, static_cast<int>(i + 1));
            curves[i].name = name;
        }
    }
};

// Body layouts: the current one and two older ones without some curve items.
enum class BodyLayout { v315, v316, v322 };

// Item 32 as it stands in the stream.
struct CountedBytes {
    int32_t count;
    const std::vector<uint8_t> &bytes;
};

// Hands every body item to visit(name, value) in stream order. A value is an
// int32_t or uint32_t, float, std::string, StoredPen, Faces or CountedBytes;
// a grid line (items 8-11) is two items, its count and its pen.
template <class Visit>
void forEachBodyItem(const FolvaneFields &f, BodyLayout layout, Visit &&visit)
{
    auto item = [&](int n, const auto &value) { visit("item " + std::to_string(n), value); };
    item(1, f.xAxisOption);
    item(2, f.fill);
    item(3, f.visibleExpr);
    item(4, f.xDecimals);
    item(5, f.yMax);
    item(6, f.yMin);
    item(7, f.xMax);
    const struct {
        const int32_t &count;
        const StoredPen &pen;
    } grids[] = {
        {f.yMainGrid, f.yMainPen}, {f.yMinorGrid, f.yMinorPen}, {f.xMainGrid, f.xMainPen}, {f.xMinorGrid, f.xMinorPen}};
    for (int n = 8; n <= 11; ++n) {
        visit("item " + std::to_string(n) + " count", grids[n - 8].count);
        visit("item " + std::to_string(n) + " pen", grids[n - 8].pen);
    }
    item(12, f.hideGrid);
    item(13, f.yDecimals);
    item(14, f.yMarkColour);
    item(15, f.yMarkInterval);
    item(16, f.yMarkFont);
    item(17, f.yMarkWidth);
    item(18, f.hideYMark);
    item(19, f.xMin);
    item(20, f.repeatsDiffer ? f.xMaxAgain : f.xMax);
    item(21, f.repeatsDiffer ? f.xAxisOptionAgain : f.xAxisOption);
    item(22, f.repeatsDiffer ? f.xDecimalsAgain : f.xDecimals);
    item(23, f.xMarkColour);
    item(24, f.xMarkInterval);
    item(25, f.xMarkFont);
    item(26, f.xMarkHeight);
    item(27, f.hideXMark);
    item(28, f.curveType);
    item(29, f.outputOn);
    for (size_t i = 0; i < f.curves.size(); ++i) {
        const CurveFields &c = f.curves[i];
        const std::string prefix = "curve " + std::to_string(i + 1) + " C";
        auto at = [&](int n, const auto &value) { visit(prefix + std::to_string(n), value); };
        at(1, c.name);
        at(2, c.use);
        at(3, c.sourceType);
        at(4, c.maxRows);
        at(5, c.startTime);
        if (layout == BodyLayout::v322)
            at(6, c.endTime);
        at(7, c.group);
        at(8, c.groupX);
        at(9, c.groupStep);
        at(10, c.groupY);
        at(11, c.filePath);
        at(12, c.fileStartLine);
        at(13, c.fileXColumn);
        at(14, c.fileStep);
        at(15, c.fileYColumn);
        if (layout != BodyLayout::v315) {
            at(16, c.csvSource);
            at(17, c.tableVariable);
            at(18, c.tableStartLine);
            at(19, c.tableXColumn);
            at(20, c.tableStep);
            at(21, c.tableYColumn);
        }
        at(22, c.xySeparate);
        at(23, c.stringX);
        at(24, c.stringXY);
        at(25, c.stringY);
        at(26, c.stringStep);
        at(27, c.pen);
        at(28, c.outputX);
        at(29, c.outputY);
        at(30, c.outputXId);
        at(31, c.outputYId);
    }
    item(30, f.visibleMode);
    item(31, f.frame);
    item(32, CountedBytes{f.programCountSet ? f.programCount : static_cast<int32_t>(f.visibleProgram.size()),
                          f.visibleProgram});
    item(33, f.fillColour);
    item(34, f.linePen);
    item(35, f.xMarkFontHeight);
    item(36, f.yMarkFontHeight);
}

// Writes the stream item by item from plain values (not by a plug-in), with
// the place of every item.
class FolvaneStreamWriter : public stream_items::ItemWriter {
public:
    std::vector<uint8_t> stream(const FolvaneFields &f)
    {
        header(f);
        body(f, BodyLayout::v322);
        return m_out;
    }

    std::vector<uint8_t> bodyOnly(const FolvaneFields &f, BodyLayout layout)
    {
        body(f, layout);
        return m_out;
    }

private:
    void header(const FolvaneFields &f)
    {
        const Header h{f.frameworkVersion, f.hostVersion, f.objectVersion};
        for (size_t i = 0; i < std::size(kHeaderItems); ++i)
            mark(kHeaderItems[i].name, [&] {
                const std::vector<uint8_t> bytes = headerItemBytes(h, i);
                m_out.insert(m_out.end(), bytes.begin(), bytes.end());
            });
    }

    void body(const FolvaneFields &f, BodyLayout layout)
    {
        forEachBodyItem(f, layout,
                        [&](const std::string &name, const auto &value) { mark(name, [&] { put(value); }); });
    }

    void put(int32_t v) { i32(v); }
    void put(uint32_t v) { u32(v); }
    void put(float v) { f32(v); }
    void put(const std::string &s) { str(s); }
    void put(const Faces &faces) { font(faces); }
    void put(const CountedBytes &c) { counted(c.count, c.bytes); }
    void put(const StoredPen &p)
    {
        u32(p.style);
        i32(p.widthX);
        i32(p.widthY);
        u32(p.colour);
    }
};

// The items of a stream found by walking the current layout over its bytes
// (counts taken as they stand); stops at the first item that does not fit.
class StreamLayout {
public:
    explicit StreamLayout(const std::vector<uint8_t> &bytes) : m_bytes(bytes)
    {
        for (const HeaderItem &item : kHeaderItems)
            fixed(item.name, item.width);
        forEachBodyItem(FolvaneFields(), BodyLayout::v322, [&](const std::string &name, const auto &value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string> || std::is_same_v<Value, Faces> ||
                          std::is_same_v<Value, CountedBytes>)
                counted(name);
            else
                fixed(name, sizeof(Value));
        });
    }

    const std::vector<ItemMark> &marks() const { return m_marks; }

private:
    void fixed(const std::string &item, size_t width)
    {
        if (m_failed || m_bytes.size() - m_at < width) {
            m_failed = true;
            return;
        }
        m_marks.push_back({item, m_at, m_at + width});
        m_at += width;
    }
    void counted(const std::string &item)
    {
        if (m_failed || m_bytes.size() - m_at < 4) {
            m_failed = true;
            return;
        }
        const int32_t count = qovi::common::load_le_i32(m_bytes.data() + m_at);
        if (count < 0 || m_bytes.size() - m_at - 4 < static_cast<size_t>(count)) {
            m_failed = true;
            return;
        }
        fixed(item, 4 + static_cast<size_t>(count));
    }

    const std::vector<uint8_t> &m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
    std::vector<ItemMark> m_marks;
};

} // namespace folvane_stream
