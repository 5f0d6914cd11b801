// The preview the environment paints while a screen is edited: Y marks, X
// marks and the plot with fill, grid and frame. It also computes the two band
// sizes the stream stores and the plot rectangle.
#include "folvane_private.h"

#include <algorithm>
#include <climits>

namespace {

// The pages offer 0..6 decimals and 1..20 for counts and intervals; a stream
// may hold anything, so the preview keeps to those ranges. A count or
// interval below 1 draws nothing of its part.
constexpr int kMaxDecimals = 6;
constexpr int kMaxCount = 20;

int Decimals(int stored)
{
    return std::clamp(stored, 0, kMaxDecimals);
}
int Count(int stored)
{
    // Only the top is capped, so 35 becomes 20; a value of 0 or -3 passes through, and the callers
    // treat it as nothing to draw.
    return std::min(stored, kMaxCount);
}

CString MarkText(double value, int decimals)
{
    CString format;
    // The doubled percent leaves one literal percent, so 2 decimals build "%1.2f" and 3.14159
    // prints as 3.14.
    format.Format(L"%%1.%df", Decimals(decimals));
    CString text;
    text.Format(format.GetString(), value);
    return text;
}

bool IsItalic(IDesignFont *font)
{
    const LOGFONT *logFont = font != nullptr ? font->GetLogFont() : nullptr;
    return logFont != nullptr && logFont->lfItalic != 0;
}

// A GDI font of the host font object; false when there is none to make.
bool MakeFont(CFont &gdiFont, IDesignFont *font)
{
    const LOGFONT *logFont = font != nullptr ? font->GetLogFont() : nullptr;
    return logFont != nullptr && gdiFont.CreateFontIndirect(logFont);
}

} // namespace

void DrawFolvane::DrawSet(CDC *dc, RECT *rect)
{
    if (dc == nullptr || rect == nullptr)
        return;
    // The mark methods and DrawPlot all work from this stored rectangle, not from the argument.
    m_rcObject = *rect;
    const int saved = dc->SaveDC();
    // The frame width comes from the stream and may be anything: the clip is
    // worked out in 64 bits and kept within the coordinate range.
    const long long width = m_logLinePen.lopnWidth.x;
    // Half the frame width, rounded up, keeps a thick frame on the plot edge inside the clip:
    // width 3 grows each side by 2, while widths 0 and 1 grow it by nothing.
    const long long half = width > 1 ? (width + 1) / 2 : 0;
    const auto grown = [half](long long edge, int side) {
        return static_cast<int>(std::clamp<long long>(edge + side * half, INT_MIN, INT_MAX));
    };
    dc->IntersectClipRect(grown(rect->left, -1), grown(rect->top, -1), grown(rect->right, 1), grown(rect->bottom, 1));
    // Order matters: DrawYMarks sets both band sizes, m_nYMarkWidth and m_nXMarkHeight, which
    // DrawXMarks and DrawPlot then use.
    DrawYMarks(dc);
    DrawXMarks(dc);
    DrawPlot(dc);
    dc->RestoreDC(saved);
}

void DrawFolvane::DrawYMarks(CDC *dc)
{
    {
        CFont xFont;
        // Without an X mark font the method returns before either band size is updated, so both
        // keep their previous values and no Y label is drawn.
        if (!MakeFont(xFont, m_pFontXMark))
            return;
        CFont *previous = dc->SelectObject(&xFont);
        m_nXMarkHeight = dc->GetTextExtent(CString(L"MMHHSS1234567890")).cy + 2;
        dc->SelectObject(previous);
    }
    CFont yFont;
    if (!MakeFont(yFont, m_pFontYMark))
        return;
    CFont *previous = dc->SelectObject(&yFont);

    CString top = MarkText(m_fYMax, m_nYDecimals);
    CString bottom = MarkText(m_fYMin, m_nYDecimals);
    CSize topSize = dc->GetTextExtent(top);
    int widest = std::max(topSize.cx, dc->GetTextExtent(bottom).cx);
    // The band is the wider end label plus 30 percent, at most 15 pixels: 40 becomes 52 and 100
    // becomes 115, and an upright font adds 4 more below.
    m_nYMarkWidth = widest + std::min(static_cast<int>(widest * 0.3), 15);
    const bool italic = IsItalic(m_pFontYMark);
    int labelWidth = m_nYMarkWidth;
    int h = topSize.cy;
    // An italic font gets a trailing space on each label, which keeps the slanted last glyph
    // inside the right-aligned box; the label width is then measured again, without the 4-pixel
    // margin.
    if (italic) {
        top += L" ";
        bottom += L" ";
        topSize = dc->GetTextExtent(top);
        labelWidth = std::max(topSize.cx, dc->GetTextExtent(bottom).cx);
        h = topSize.cy;
    } else {
        m_nYMarkWidth += 4;
    }
    // Hidden marks take no room, because the stored sizes become 0 and the plot widens into the
    // freed band.
    if (m_bHideYMark != 0)
        labelWidth = m_nYMarkWidth = 0;
    if (m_bHideXMark != 0)
        m_nXMarkHeight = 0;

    CRect band(m_rcObject.left, m_rcObject.top, std::min(m_rcObject.left + labelWidth, m_rcObject.right),
               std::max(m_rcObject.bottom - m_nXMarkHeight, m_rcObject.top));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crYMark);
    const int n = Count(m_nYMainGrid);
    const int step = Count(m_nYMarkInterval);
    if (m_bHideYMark == 0 && n >= 1 && step >= 1) {
        // Labels run down from YMax: YMax 100, YMin 0 and n 4 give d 25, and step 2 labels 100, 50
        // and 0; when step does not divide n, the YMin label is never reached.
        const double d = (static_cast<double>(m_fYMax) - m_fYMin) / n;
        for (int i = 0; i <= n; i += step) {
            CString text = MarkText(m_fYMax - i * d, m_nYDecimals);
            if (IsItalic(m_pFontYMark))
                text += L" ";
            CRect box(band.left, 0, band.right, 0);
            // The top label is lifted 2 pixels and the bottom one kept inside the band, while
            // inner labels centre on their line: band height 200, n 4, i 2 and h 16 put the top at
            // band.top + 92.
            if (i == 0)
                box.top = band.top - 2;
            else if (i == n)
                box.top = band.bottom - h + 2;
            else
                box.top = band.top - h / 2 + band.Height() * i / n;
            box.bottom = box.top + h;
            dc->DrawText(text, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    dc->SelectObject(previous);
}

void DrawFolvane::DrawXMarks(CDC *dc)
{
    CFont font;
    if (!MakeFont(font, m_pFontXMark))
        return;
    CFont *previous = dc->SelectObject(&font);
    const CRect band(std::min(m_rcObject.left + m_nYMarkWidth, m_rcObject.right),
                     std::max(m_rcObject.bottom - m_nXMarkHeight, m_rcObject.top), m_rcObject.right, m_rcObject.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crXMark);
    const int n = Count(m_nXMainGrid);
    const int step = Count(m_nXMarkInterval);
    if (m_bHideXMark == 0 && n >= 1 && step >= 1) {
        const double d = (static_cast<double>(m_fXMax) - m_fXMin) / n;
        for (int i = 0; i <= n; i += step) {
            CString text = MarkText(m_fXMin + i * d, m_nXDecimals);
            // The box is centred on the grid position o with half-width m, the larger distance to
            // a band edge: a band of 0..300 with o at 100 spans -100..300, so a long label still
            // centres on o.
            const int o = band.left + band.Width() * i / n;
            const int m = std::max(o - band.left, band.right - o);
            CRect box(o - m, band.top, o + m, band.bottom);
            UINT align = DT_CENTER;
            // The first label starts at its grid line and the last ends at the band's right edge,
            // so neither is centred past the plot.
            if (i == 0) {
                box.left = o;
                align = DT_LEFT;
            } else if (i == n) {
                if (IsItalic(m_pFontXMark))
                    text += L" ";
                box.right = band.right;
                align = DT_RIGHT;
            }
            dc->DrawText(text, &box, align | DT_VCENTER | DT_SINGLELINE);
        }
    }
    dc->SelectObject(previous);
}

void DrawFolvane::DrawGridLines(CDC *dc, bool vertical)
{
    const int main = Count(vertical ? m_nXMainGrid : m_nYMainGrid);
    const int minor = Count(vertical ? m_nXMinorGrid : m_nYMinorGrid);
    if (main < 1 || minor < 1)
        return;
    const LOGPEN &mainPen = vertical ? m_logXMainGrid : m_logYMainGrid;
    const LOGPEN &minorPen = vertical ? m_logXMinorGrid : m_logYMinorGrid;
    const CRect &plot = m_rcPlot;
    // Each main division holds minor subdivisions: main 4 and minor 5 draw lines i 1..19, with the
    // main pen at 5, 10 and 15; i 0 and n lie on the frame and are skipped.
    const int n = main * minor;
    for (int i = 1; i < n; ++i) {
        const LOGPEN &logPen = i % minor == 0 ? mainPen : minorPen;
        CPen pen;
        if (!pen.CreatePenIndirect(&logPen))
            continue;
        CPen *previous = dc->SelectObject(&pen);
        // Lines stop half a pen width short of the plot edges.
        const int inset = logPen.lopnWidth.x / 2;
        if (vertical) {
            const int x = plot.left + plot.Width() * i / n;
            dc->MoveTo(x, plot.top + inset);
            dc->LineTo(x, plot.bottom - inset);
        } else {
            const int y = plot.top + plot.Height() * i / n;
            dc->MoveTo(plot.left + inset, y);
            dc->LineTo(plot.right - inset, y);
        }
        dc->SelectObject(previous);
    }
}

void DrawFolvane::DrawPlot(CDC *dc)
{
    CGdiObject *previousPen = dc->SelectStockObject(NULL_PEN);
    // The plot is the object minus the Y band on the left and the X band below, clamped so that it
    // never inverts; m_rcPlot must be set before DrawGridLines reads it.
    CRect plot = m_rcObject;
    plot.left += m_nYMarkWidth;
    plot.bottom -= m_nXMarkHeight;
    plot.left = std::min(plot.left, plot.right);
    plot.bottom = std::max(plot.bottom, plot.top);
    m_rcPlot = plot;

    if (m_bFill != 0)
        dc->FillSolidRect(&plot, m_crFill);
    if (m_bHideGrid == 0) {
        DrawGridLines(dc, true);
        DrawGridLines(dc, false);
    }
    if (m_bLine != 0) {
        CPen frame;
        if (frame.CreatePen(PS_SOLID, m_logLinePen.lopnWidth.x, m_logLinePen.lopnColor)) {
            // The null brush leaves the filled inside untouched, so Rectangle draws only the
            // frame, with a solid pen built from the stored width and colour.
            CGdiObject *previousBrush = dc->SelectStockObject(NULL_BRUSH);
            CPen *previous = dc->SelectObject(&frame);
            dc->Rectangle(&plot);
            dc->SelectObject(previous);
            dc->SelectObject(previousBrush);
        }
    }
    dc->SelectObject(previousPen);
}
