// The preview drawn through DrawSet into a memory DC: fill, grid and frame
// pixels, and the mark texts where the font's own metrics put them. Every
// expected text position comes from this DC's measurement of the text and
// from an ink box of the text drawn alone in the same font.
#include "folvane_fixture.h"
#include "memory_dc.h"

#include <afxwin.h>

#include <algorithm>
#include <functional>

// Rectangles in failure messages.
inline void PrintTo(const CRect &r, std::ostream *os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace folvane_ui_test {
namespace {

using qovi::designtime::StandInFont;

constexpr COLORREF kBackground = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kYText = RGB(0xC0, 0x00, 0x00);
constexpr COLORREF kXText = RGB(0x00, 0x90, 0x00);

// The preview's canvas: anything not the background is ink.
class Canvas : public MemoryCanvas {
public:
    Canvas(int width, int height) : MemoryCanvas(width, height, kBackground) {}
    CDC &Dc() { return dc; }
    COLORREF At(int x, int y) const { return Pixel(x, y); }
    CRect Ink(const CRect &area) const { return InkBox(area, kBackground); }
};

// A text in one font as this DC measures and draws it.
struct Glyphs {
    CSize extent;
    CRect ink; // relative to the text's origin
};

Glyphs Measure(const LOGFONT &logFont, const CString &text)
{
    Canvas scratch(400, 100);
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&logFont));
    CFont *previous = scratch.Dc().SelectObject(&font);
    Glyphs g;
    g.extent = scratch.Dc().GetTextExtent(text);
    scratch.Dc().SetBkMode(TRANSPARENT);
    scratch.Dc().SetTextColor(RGB(0xFF, 0xFF, 0xFF));
    scratch.Dc().TextOut(20, 20, text);
    scratch.Dc().SelectObject(previous);
    g.ink = scratch.Ink(CRect(0, 0, 400, 100));
    g.ink.OffsetRect(-20, -20);
    return g;
}

enum class Align { Left, Centre, Right };

// One mark as the preview must draw it: its text aligned in its box,
// vertically centred, and clipped to the box.
struct Mark {
    CString text;
    CRect box;
    Align align;
    LOGFONT font;
};

class FolvanePreview : public FolvaneTest {
protected:
    void SetUp() override
    {
        FolvaneTest::SetUp();
        InitObject();
        m_stream = DefaultStream();
        m_stream.yMarkColour = kYText;
        m_stream.xMarkColour = kXText;
    }

    void Load() { LoadStream(m_stream); }
    void Draw(Canvas &canvas, CRect rect)
    {
        ASSERT_EQ(Module().DrawSet(&m_record, &canvas.Dc(), nullptr, &rect), TRUE);
    }
    // The face the object's font object shows (font 1 is the Y font, 2 the X font).
    LOGFONT FontOf(int number) const
    {
        StandInFont *font = m_env.font(number);
        EXPECT_NE(font, nullptr);
        return font != nullptr ? *font->GetLogFont() : LOGFONT{};
    }

    // The ink of each mark must be exactly where its font puts it; and
    // nothing else may be drawn.
    static void ExpectMarks(const Canvas &canvas, const std::vector<Mark> &marks)
    {
        std::vector<CRect> windows;
        for (const Mark &m : marks) {
            const Glyphs g = Measure(m.font, m.text);
            int x = m.box.left;
            if (m.align == Align::Right)
                x = m.box.right - g.extent.cx;
            if (m.align == Align::Centre)
                x = (m.box.left + m.box.right - g.extent.cx) / 2;
            const int y = m.box.top + m.box.Height() / 2 - g.extent.cy / 2;
            CRect expected = g.ink;
            expected.OffsetRect(x, y);
            expected.IntersectRect(&expected, &m.box);
            CRect window(x - 3, y - 3, x + g.extent.cx + 3, y + g.extent.cy + 3);
            windows.push_back(window);
            EXPECT_EQ(canvas.Ink(window), expected) << qovi::ToUtf8(m.text) << " in box " << m.box.left << ","
                                                    << m.box.top << "," << m.box.right << "," << m.box.bottom;
        }
        // Outside the marks the canvas keeps its background.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const bool inMark = std::any_of(windows.begin(), windows.end(),
                                                [&](const CRect &w) { return w.PtInRect(CPoint(x, y)) != FALSE; });
                if (!inMark && canvas.At(x, y) != kBackground) {
                    ADD_FAILURE() << "a pixel outside every mark at " << x << "," << y;
                    return;
                }
            }
    }

    FolvaneFields m_stream;
};

// The Y and X band sizes, worked out by hand from the fonts of this run:
// both mark fonts are 12-pixel 宋体, in which every text is 14 pixels high,
// "200" 21 wide, "0" 7, "200.0" 31, "-100" 25, and a trailing space adds 3.
// The Y band is the wider end text plus 3/10 of it (at most 15), and 4 more
// beside an upright font; an italic font's labels take the wider end text
// with its trailing space. The X band is the text height plus 2.
struct Bands {
    int yMarkWidth; // item 17
    int labelWidth; // the Y band's own width
    int xMarkHeight; // item 26
};
// "200" and "0", upright: 21 + 6 = 27 for the labels, + 4 = 31; 14 + 2 = 16.
constexpr Bands kNewObjectBands{31, 27, 16};

// A new object: white fill, seven grid lines each way with every second one
// in the main colour, a dark-blue frame two pixels wide around the plot.
TEST_F(FolvanePreview, NewObjectFillGridAndFrame)
{
    Load();
    Canvas canvas(340, 240);
    const CRect object(10, 10, 330, 230);
    Draw(canvas, object);
    const Bands bands = kNewObjectBands;
    const CRect plot(object.left + bands.yMarkWidth, object.top, object.right, object.bottom - bands.xMarkHeight);

    // Rows and columns between two grid lines, away from the frame.
    const int ySample = plot.top + plot.Height() * 3 / 16;
    const int xSample = plot.left + plot.Width() * 3 / 16;
    EXPECT_EQ(canvas.At(xSample, ySample), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(canvas.At(plot.right - 6, plot.bottom - 6), RGB(0xFF, 0xFF, 0xFF));
    for (int i = 1; i < 8; ++i) {
        const COLORREF colour = i % 2 == 0 ? RGB(0x80, 0x80, 0x80) : RGB(0xD0, 0xD0, 0xD0);
        const int x = plot.left + plot.Width() * i / 8;
        const int y = plot.top + plot.Height() * i / 8;
        EXPECT_EQ(canvas.At(x, ySample), colour) << "vertical line " << i;
        EXPECT_EQ(canvas.At(x + 1, ySample), RGB(0xFF, 0xFF, 0xFF)) << "vertical line " << i;
        EXPECT_EQ(canvas.At(xSample, y), colour) << "horizontal line " << i;
        EXPECT_EQ(canvas.At(xSample, y + 1), RGB(0xFF, 0xFF, 0xFF)) << "horizontal line " << i;
    }
    const COLORREF frame = RGB(0x00, 0x00, 0x80);
    for (const CPoint p : {CPoint(plot.left, ySample), CPoint(plot.right - 1, ySample), CPoint(xSample, plot.top),
                           CPoint(xSample, plot.bottom - 1)})
        EXPECT_EQ(canvas.At(p.x, p.y), frame) << p.x << "," << p.y;
    for (const CPoint p : {CPoint(plot.left + 2, ySample), CPoint(plot.right - 3, ySample),
                           CPoint(xSample, plot.top + 2), CPoint(xSample, plot.bottom - 3)})
        EXPECT_EQ(canvas.At(p.x, p.y), RGB(0xFF, 0xFF, 0xFF)) << p.x << "," << p.y;
    // Nothing of the plot outside the object; the Y band is not filled.
    EXPECT_EQ(canvas.At(plot.left - 3, ySample), kBackground);
    EXPECT_EQ(canvas.At(xSample, plot.bottom + 2), kBackground);
    EXPECT_EQ(canvas.At(5, 5), kBackground);
    EXPECT_EQ(canvas.At(335, 235), kBackground);
    // The device context comes back without the preview's clip.
    const HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(canvas.Dc().m_hDC, clip), 0);
    ::DeleteObject(clip);

    // The band sizes are saved with the stream.
    FolvaneFields expected = m_stream;
    expected.yMarkWidth = bands.yMarkWidth;
    expected.xMarkHeight = bands.xMarkHeight;
    EXPECT_TRUE(SameStream(Store(), expected));
}

// Fill, grid and frame off: only the mark texts are drawn.
enum class Axis { Y, X };
struct MarkRow {
    const wchar_t *text; // an italic font's texts carry the trailing space it is drawn with
    CRect box;
    Align align;
    Axis axis;
};
struct MarkCase {
    const char *label;
    std::function<void(FolvaneFields &)> set;
    Bands bands;
    // Worked out by hand for the object (10, 10, width - 10, 230): the Y
    // band runs from the object's top to the X band; its end marks reach 2
    // pixels beyond it, the others are centred on their division
    // (top + height * i / n - 7). An X mark is centred on its division in a
    // box that reaches the farther end of the band; the first is aligned to
    // its division, the last to the band's end.
    std::vector<MarkRow> marks;
    int width = 340;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.label;
}

class FolvanePreviewMarks : public FolvanePreview, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FolvanePreviewMarks, SitWhereTheFontPutsThem)
{
    const MarkCase &c = GetParam();
    m_stream.fill = 0;
    m_stream.frame = 0;
    m_stream.hideGrid = 1;
    c.set(m_stream);
    Load();
    Canvas canvas(c.width, 240);
    const CRect object(10, 10, c.width - 10, 230);
    Draw(canvas, object);

    const LOGFONT yFont = FontOf(1), xFont = FontOf(2);
    std::vector<Mark> marks;
    for (const MarkRow &row : c.marks)
        marks.push_back({row.text, row.box, row.align, row.axis == Axis::X ? xFont : yFont});
    ExpectMarks(canvas, marks);

    FolvaneFields expected = m_stream;
    expected.yMarkWidth = c.bands.yMarkWidth;
    expected.xMarkHeight = c.bands.xMarkHeight;
    EXPECT_TRUE(SameStream(Store(), expected));
}

Faces ItalicFaces()
{
    Faces faces = StandInFont::default_faces();
    for (auto &face : faces)
        face.italic = true;
    return faces;
}

const MarkCase kMarkCases[] = {
    // Y band (10, 10, 37, 214), X band (41, 214, 330, 230): the divisions at
    // 41, 113, 185, 257 and 330; the mark at 113 reaches 217 to the band's end.
    {"NewObject", [](FolvaneFields&) {}, {31, 27, 16},
     {
         {L"200", {10, 8, 37, 22}, Align::Right, Axis::Y},
         {L"150", {10, 54, 37, 68}, Align::Right, Axis::Y},
         {L"100", {10, 105, 37, 119}, Align::Right, Axis::Y},
         {L"50", {10, 156, 37, 170}, Align::Right, Axis::Y},
         {L"0", {10, 202, 37, 216}, Align::Right, Axis::Y},
         {L"0.000", {41, 214, 330, 230}, Align::Left, Axis::X},
         {L"75.000", {-104, 214, 330, 230}, Align::Centre, Axis::X},
         {L"150.000", {40, 214, 330, 230}, Align::Centre, Axis::X},
         {L"225.000", {41, 214, 473, 230}, Align::Centre, Axis::X},
         {L"300.000", {41, 214, 330, 230}, Align::Right, Axis::X},
     }},
    // Labels 24 wide ("200 "), the Y band 27 (no 4 beside an italic font).
    {"ItalicFonts", [](FolvaneFields& s) { s.yMarkFont = s.xMarkFont = ItalicFaces(); }, {27, 24, 16},
     {
         {L"200 ", {10, 8, 34, 22}, Align::Right, Axis::Y},
         {L"150 ", {10, 54, 34, 68}, Align::Right, Axis::Y},
         {L"100 ", {10, 105, 34, 119}, Align::Right, Axis::Y},
         {L"50 ", {10, 156, 34, 170}, Align::Right, Axis::Y},
         {L"0 ", {10, 202, 34, 216}, Align::Right, Axis::Y},
         {L"0.000", {37, 214, 330, 230}, Align::Left, Axis::X},
         {L"75.000", {-110, 214, 330, 230}, Align::Centre, Axis::X},
         {L"150.000", {36, 214, 330, 230}, Align::Centre, Axis::X},
         {L"225.000", {37, 214, 475, 230}, Align::Centre, Axis::X},
         {L"300.000 ", {37, 214, 330, 230}, Align::Right, Axis::X},
     }},
    {"IntervalThreeOfFour", [](FolvaneFields& s) { s.yMarkInterval = s.xMarkInterval = 3; }, {31, 27, 16},
     {
         {L"200", {10, 8, 37, 22}, Align::Right, Axis::Y},
         {L"50", {10, 156, 37, 170}, Align::Right, Axis::Y},
         {L"0.000", {41, 214, 330, 230}, Align::Left, Axis::X},
         {L"225.000", {41, 214, 473, 230}, Align::Centre, Axis::X},
     }},
    // "200.0": 31 + 9 = 40, + 4 = 44.
    {"OneDecimal", [](FolvaneFields& s) { s.yDecimals = 1; }, {44, 40, 16},
     {
         {L"200.0", {10, 8, 50, 22}, Align::Right, Axis::Y},
         {L"150.0", {10, 54, 50, 68}, Align::Right, Axis::Y},
         {L"100.0", {10, 105, 50, 119}, Align::Right, Axis::Y},
         {L"50.0", {10, 156, 50, 170}, Align::Right, Axis::Y},
         {L"0.0", {10, 202, 50, 216}, Align::Right, Axis::Y},
         {L"0.000", {54, 214, 390, 230}, Align::Left, Axis::X},
         {L"75.000", {-114, 214, 390, 230}, Align::Centre, Axis::X},
         {L"150.000", {54, 214, 390, 230}, Align::Centre, Axis::X},
         {L"225.000", {54, 214, 558, 230}, Align::Centre, Axis::X},
         {L"300.000", {54, 214, 390, 230}, Align::Right, Axis::X},
     }, 400},
    // "-100": 25 + 7 = 32, + 4 = 36.
    {"NegativeRange", [](FolvaneFields& s) { s.yMin = -100.0f; s.yMainGrid = 2; s.xMin = -30.0f; s.xMax = 30.0f; s.xMainGrid = 2; }, {36, 32, 16},
     {
         {L"200", {10, 8, 42, 22}, Align::Right, Axis::Y},
         {L"50", {10, 105, 42, 119}, Align::Right, Axis::Y},
         {L"-100", {10, 202, 42, 216}, Align::Right, Axis::Y},
         {L"-30.000", {46, 214, 330, 230}, Align::Left, Axis::X},
         {L"0.000", {46, 214, 330, 230}, Align::Centre, Axis::X},
         {L"30.000", {46, 214, 330, 230}, Align::Right, Axis::X},
     }},
    // Decimal counts from a stream are kept to 0..6, as the pages offer.
    {"DecimalsOutOfRange", [](FolvaneFields& s) { s.yDecimals = -1; s.xDecimals = 1000; s.xMainGrid = 2; }, {31, 27, 16},
     {
         {L"200", {10, 8, 37, 22}, Align::Right, Axis::Y},
         {L"150", {10, 54, 37, 68}, Align::Right, Axis::Y},
         {L"100", {10, 105, 37, 119}, Align::Right, Axis::Y},
         {L"50", {10, 156, 37, 170}, Align::Right, Axis::Y},
         {L"0", {10, 202, 37, 216}, Align::Right, Axis::Y},
         {L"0.000000", {41, 214, 330, 230}, Align::Left, Axis::X},
         {L"150.000000", {40, 214, 330, 230}, Align::Centre, Axis::X},
         {L"300.000000", {41, 214, 330, 230}, Align::Right, Axis::X},
     }},
    {"HiddenYMarks", [](FolvaneFields& s) { s.hideYMark = 1; }, {0, 0, 16},
     {
         {L"0.000", {10, 214, 330, 230}, Align::Left, Axis::X},
         {L"75.000", {-150, 214, 330, 230}, Align::Centre, Axis::X},
         {L"150.000", {10, 214, 330, 230}, Align::Centre, Axis::X},
         {L"225.000", {10, 214, 490, 230}, Align::Centre, Axis::X},
         {L"300.000", {10, 214, 330, 230}, Align::Right, Axis::X},
     }},
    // No X band: the Y band reaches the object's bottom.
    {"HiddenXMarks", [](FolvaneFields& s) { s.hideXMark = 1; }, {31, 27, 0},
     {
         {L"200", {10, 8, 37, 22}, Align::Right, Axis::Y},
         {L"150", {10, 58, 37, 72}, Align::Right, Axis::Y},
         {L"100", {10, 113, 37, 127}, Align::Right, Axis::Y},
         {L"50", {10, 168, 37, 182}, Align::Right, Axis::Y},
         {L"0", {10, 218, 37, 232}, Align::Right, Axis::Y},
     }},
    // Counts and intervals below 1 draw nothing of their part.
    {"ZeroCountsAndIntervals", [](FolvaneFields& s) { s.yMarkInterval = 0; s.xMainGrid = 0; }, {31, 27, 16},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolvanePreviewMarks, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.label); });

// A font object that gives no face: the mark steps that need it draw
// nothing, and the sizes they would compute keep their stored values.
struct MissingFontCase {
    const char *label;
    int font; // 1 the Y font, 2 the X font
    bool xMarksDrawn;
    bool xMarkHeightKept; // else it is measured again
};

void PrintTo(const MissingFontCase &c, std::ostream *os)
{
    *os << c.label;
}

class FolvanePreviewMissingFont : public FolvanePreview, public ::testing::WithParamInterface<MissingFontCase> {};

TEST_P(FolvanePreviewMissingFont, DrawsNoMarkOfIt)
{
    const MissingFontCase &c = GetParam();
    m_stream.fill = 0;
    m_stream.frame = 0;
    m_stream.hideGrid = 1;
    m_stream.yMarkWidth = 41;
    m_stream.xMarkHeight = 23;
    Load();
    ASSERT_NE(m_env.font(c.font), nullptr);
    m_env.font(c.font)->set_log_font_missing(true);
    Canvas canvas(340, 240);
    const CRect object(10, 10, 330, 230);
    Draw(canvas, object);

    FolvaneFields expected = m_stream;
    if (!c.xMarkHeightKept)
        expected.xMarkHeight = kNewObjectBands.xMarkHeight;
    EXPECT_TRUE(SameStream(Store(), expected));
    EXPECT_EQ(canvas.Ink(CRect(0, 0, 340, 240)).IsRectEmpty() == FALSE, c.xMarksDrawn);
    // No Y text: the Y band keeps the background.
    EXPECT_NE(canvas.Ink(CRect(0, 0, object.left + 41, object.bottom - expected.xMarkHeight)).IsRectEmpty(), FALSE);
}

const MissingFontCase kMissingFontCases[] = {
    {"XFont", 2, false, true},
    {"YFont", 1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Fonts, FolvanePreviewMissingFont, ::testing::ValuesIn(kMissingFontCases),
                         [](const ::testing::TestParamInfo<MissingFontCase> &info) {
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace folvane_ui_test
