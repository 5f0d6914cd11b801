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
inline void PrintTo(const CRect& r, std::ostream* os)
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
    CDC& Dc() { return dc; }
    COLORREF At(int x, int y) const { return Pixel(x, y); }
    CRect Ink(const CRect& area) const { return InkBox(area, kBackground); }
};

// A text in one font as this DC measures and draws it.
struct Glyphs {
    CSize extent;
    CRect ink; // relative to the text's origin
};

Glyphs Measure(const LOGFONT& logFont, const CString& text)
{
    Canvas scratch(400, 100);
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&logFont));
    CFont* previous = scratch.Dc().SelectObject(&font);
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
    void Draw(Canvas& canvas, CRect rect)
    {
        ASSERT_EQ(Module().DrawSet(&m_record, &canvas.Dc(), nullptr, &rect), TRUE);
    }
    // The face the object's font object shows (font 1 is the Y font, 2 the X font).
    LOGFONT FontOf(int number) const
    {
        StandInFont* font = m_env.font(number);
        EXPECT_NE(font, nullptr);
        return font != nullptr ? *font->GetLogFont() : LOGFONT{};
    }
    static CString Italic(const CString& text) { return text + L" "; }

    // The ink of each mark must be exactly where its font puts it; and
    // nothing else may be drawn.
    static void ExpectMarks(const Canvas& canvas, const std::vector<Mark>& marks)
    {
        std::vector<CRect> windows;
        for (const Mark& m : marks) {
            const Glyphs g = Measure(m.font, m.text);
            int x = m.box.left;
            if (m.align == Align::Right) x = m.box.right - g.extent.cx;
            if (m.align == Align::Centre) x = (m.box.left + m.box.right - g.extent.cx) / 2;
            const int y = m.box.top + m.box.Height() / 2 - g.extent.cy / 2;
            CRect expected = g.ink;
            expected.OffsetRect(x, y);
            expected.IntersectRect(&expected, &m.box);
            CRect window(x - 3, y - 3, x + g.extent.cx + 3, y + g.extent.cy + 3);
            windows.push_back(window);
            EXPECT_EQ(canvas.Ink(window), expected) << qovi::ToUtf8(m.text) << " in box " << m.box.left
                                                    << "," << m.box.top << "," << m.box.right << "," << m.box.bottom;
        }
        // Outside the marks the canvas keeps its background.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const bool inMark = std::any_of(windows.begin(), windows.end(),
                                                [&](const CRect& w) { return w.PtInRect(CPoint(x, y)) != FALSE; });
                if (!inMark && canvas.At(x, y) != kBackground) {
                    ADD_FAILURE() << "a pixel outside every mark at " << x << "," << y;
                    return;
                }
            }
    }

    FolvaneFields m_stream;
};

// The Y and X band sizes the preview computes from the fonts.
struct Bands {
    int yMarkWidth; // item 17
    int labelWidth; // the Y band's own width
    int xMarkHeight; // item 26
};

Bands BandsOf(const LOGFONT& yFont, const LOGFONT& xFont, const CString& top, const CString& bottom)
{
    Bands b{};
    b.xMarkHeight = Measure(xFont, L"MMHHSS1234567890").extent.cy + 2;
    const int widest = std::max(Measure(yFont, top).extent.cx, Measure(yFont, bottom).extent.cx);
    b.yMarkWidth = widest + std::min(widest * 3 / 10, 15);
    if (yFont.lfItalic) {
        b.labelWidth = std::max(Measure(yFont, top + L" ").extent.cx, Measure(yFont, bottom + L" ").extent.cx);
    } else {
        b.labelWidth = b.yMarkWidth;
        b.yMarkWidth += 4;
    }
    return b;
}

// A new object: white fill, seven grid lines each way with every second one
// in the main colour, a dark-blue frame two pixels wide around the plot.
TEST_F(FolvanePreview, NewObjectFillGridAndFrame)
{
    Load();
    Canvas canvas(340, 240);
    const CRect object(10, 10, 330, 230);
    Draw(canvas, object);
    const Bands bands = BandsOf(FontOf(1), FontOf(2), L"200", L"0");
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
struct MarkCase {
    const char* label;
    std::function<void(FolvaneFields&)> set;
    // The texts of the Y range's ends, which size the Y band.
    const wchar_t* yTop;
    const wchar_t* yBottom;
    // The Y texts by division (0 = top), the X texts by division (0 = left);
    // an empty text: no mark there.
    std::vector<const wchar_t*> yTexts, xTexts;
    int width = 340;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.label; }

class FolvanePreviewMarks : public FolvanePreview, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FolvanePreviewMarks, SitWhereTheFontPutsThem)
{
    const MarkCase& c = GetParam();
    m_stream.fill = 0;
    m_stream.frame = 0;
    m_stream.hideGrid = 1;
    c.set(m_stream);
    Load();
    Canvas canvas(c.width, 240);
    const CRect object(10, 10, c.width - 10, 230);
    Draw(canvas, object);

    const LOGFONT yFont = FontOf(1), xFont = FontOf(2);
    const std::vector<const wchar_t*>& ys = c.yTexts;
    const std::vector<const wchar_t*>& xs = c.xTexts;
    Bands bands = BandsOf(yFont, xFont, c.yTop, c.yBottom);
    if (m_stream.hideYMark) bands.yMarkWidth = bands.labelWidth = 0;
    if (m_stream.hideXMark) bands.xMarkHeight = 0;
    const CRect yBand(object.left, object.top, object.left + bands.labelWidth, object.bottom - bands.xMarkHeight);
    const CRect xBand(object.left + bands.yMarkWidth, object.bottom - bands.xMarkHeight, object.right, object.bottom);

    std::vector<Mark> marks;
    const int yN = static_cast<int>(ys.size()) - 1;
    const int h = Measure(yFont, yFont.lfItalic ? Italic(c.yTop) : CString(c.yTop)).extent.cy;
    for (int i = 0; i <= yN && !m_stream.hideYMark; ++i) {
        if (!ys[i][0]) continue;
        // The end marks reach 2 pixels beyond the band; the others are centred on their line.
        int top = yBand.top + yBand.Height() * i / yN - h / 2;
        if (i == 0) top = yBand.top - 2;
        if (i == yN) top = yBand.bottom - h + 2;
        marks.push_back({yFont.lfItalic ? Italic(ys[i]) : CString(ys[i]), CRect(yBand.left, top, yBand.right, top + h),
                         Align::Right, yFont});
    }
    const int xN = static_cast<int>(xs.size()) - 1;
    for (int i = 0; i <= xN && !m_stream.hideXMark; ++i) {
        if (!xs[i][0]) continue;
        const int o = xBand.left + xBand.Width() * i / xN;
        const int m = std::max(o - xBand.left, xBand.right - o);
        Mark mark{xs[i], CRect(o - m, xBand.top, o + m, xBand.bottom), Align::Centre, xFont};
        if (i == 0) mark.box.left = o, mark.align = Align::Left;
        if (i == xN) mark.box.right = xBand.right, mark.align = Align::Right;
        if (i == xN && xFont.lfItalic) mark.text = Italic(mark.text);
        marks.push_back(mark);
    }
    ExpectMarks(canvas, marks);

    FolvaneFields expected = m_stream;
    expected.yMarkWidth = bands.yMarkWidth;
    expected.xMarkHeight = bands.xMarkHeight;
    EXPECT_TRUE(SameStream(Store(), expected));
}

Faces ItalicFaces()
{
    Faces faces = StandInFont::default_faces();
    for (auto& face : faces) face.italic = true;
    return faces;
}

const std::vector<const wchar_t*> kYDefault{L"200", L"150", L"100", L"50", L"0"};
const std::vector<const wchar_t*> kXDefault{L"0.000", L"75.000", L"150.000", L"225.000", L"300.000"};

const MarkCase kMarkCases[] = {
    {"NewObject", [](FolvaneFields&) {}, L"200", L"0", kYDefault, kXDefault},
    {"ItalicFonts", [](FolvaneFields& s) { s.yMarkFont = s.xMarkFont = ItalicFaces(); }, L"200", L"0", kYDefault, kXDefault},
    {"IntervalThreeOfFour", [](FolvaneFields& s) { s.yMarkInterval = s.xMarkInterval = 3; }, L"200", L"0",
     {L"200", L"", L"", L"50", L""}, {L"0.000", L"", L"", L"225.000", L""}},
    {"OneDecimal", [](FolvaneFields& s) { s.yDecimals = 1; }, L"200.0", L"0.0",
     {L"200.0", L"150.0", L"100.0", L"50.0", L"0.0"}, kXDefault, 400},
    {"NegativeRange", [](FolvaneFields& s) { s.yMin = -100.0f; s.yMainGrid = 2; s.xMin = -30.0f; s.xMax = 30.0f; s.xMainGrid = 2; },
     L"200", L"-100", {L"200", L"50", L"-100"}, {L"-30.000", L"0.000", L"30.000"}},
    // Decimal counts from a stream are kept to 0..6, as the pages offer.
    {"DecimalsOutOfRange", [](FolvaneFields& s) { s.yDecimals = -1; s.xDecimals = 1000; s.xMainGrid = 2; }, L"200", L"0", kYDefault,
     {L"0.000000", L"150.000000", L"300.000000"}},
    {"HiddenYMarks", [](FolvaneFields& s) { s.hideYMark = 1; }, L"200", L"0", kYDefault, kXDefault},
    {"HiddenXMarks", [](FolvaneFields& s) { s.hideXMark = 1; }, L"200", L"0", kYDefault, kXDefault},
    // Counts and intervals below 1 draw nothing of their part.
    {"ZeroCountsAndIntervals", [](FolvaneFields& s) { s.yMarkInterval = 0; s.xMainGrid = 0; }, L"200", L"0", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolvanePreviewMarks, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.label); });

// A font object that gives no face: the mark steps that need it draw
// nothing, and the sizes they would compute keep their stored values.
struct MissingFontCase {
    const char* label;
    int font;              // 1 the Y font, 2 the X font
    bool xMarksDrawn;
    bool xMarkHeightKept;  // else it is measured again
};

void PrintTo(const MissingFontCase& c, std::ostream* os) { *os << c.label; }

class FolvanePreviewMissingFont : public FolvanePreview, public ::testing::WithParamInterface<MissingFontCase> {};

TEST_P(FolvanePreviewMissingFont, DrawsNoMarkOfIt)
{
    const MissingFontCase& c = GetParam();
    m_stream.fill = 0;
    m_stream.frame = 0;
    m_stream.hideGrid = 1;
    m_stream.yMarkWidth = 41;
    m_stream.xMarkHeight = 23;
    Load();
    const LOGFONT xFont = FontOf(2);
    ASSERT_NE(m_env.font(c.font), nullptr);
    m_env.font(c.font)->set_log_font_missing(true);
    Canvas canvas(340, 240);
    const CRect object(10, 10, 330, 230);
    Draw(canvas, object);

    FolvaneFields expected = m_stream;
    if (!c.xMarkHeightKept) expected.xMarkHeight = Measure(xFont, L"MMHHSS1234567890").extent.cy + 2;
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
                         [](const ::testing::TestParamInfo<MissingFontCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace folvane_ui_test
