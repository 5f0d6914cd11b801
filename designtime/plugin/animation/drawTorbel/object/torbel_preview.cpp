// The preview the environment paints while a screen is edited: a fixed
// sample of three folders and three documents, as the details list with its
// header or as icon blocks, with the scroll bars, the corner grip and the
// border. The header cells it computes are where the column handles are.
#include "torbel_private.h"

#include "torbel_editor_resource.h"
#include "object/torbel_picture.h"

#include <algorithm>

namespace {

// Six sample entries are drawn: indices below kFolderCount are folders and have no size text, and
// the rest are documents.
constexpr int kSampleCount = 6;
constexpr int kFolderCount = 3;
// The background of the scroll bar track, of unpressed arrow buttons and of the size grip.
constexpr COLORREF kBarBack = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kThumb = RGB(0xA6, 0xA6, 0xA6);
// A track shorter than this is all thumb.
constexpr int kShortTrack = 26;

// These values are passed as the int direction of DrawArrowButton; any value other than left,
// right or up is drawn as a down arrow.
enum ArrowDirection { kArrowLeft = 0, kArrowRight = 1, kArrowUp = 2, kArrowDown = 3 };

// A GDI font of the host font object, selected for the object's life.
class PreviewFont {
public:
    // Nothing is selected when the font object is null, has no LOGFONT, or CreateFontIndirect
    // fails; the DC then keeps its current font and m_previous stays null.
    PreviewFont(CDC *dc, IDesignFont *font) : m_dc(dc)
    {
        const LOGFONT *logFont = font != nullptr ? font->GetLogFont() : nullptr;
        if (logFont != nullptr && m_font.CreateFontIndirect(logFont))
            m_previous = dc->SelectObject(&m_font);
    }
    ~PreviewFont()
    {
        // The old font is put back only if this object selected its own, so a failed creation
        // restores nothing.
        if (m_previous != nullptr)
            m_dc->SelectObject(m_previous);
    }
    PreviewFont(const PreviewFont &) = delete;
    PreviewFont &operator=(const PreviewFont &) = delete;

private:
    CDC *m_dc;
    CFont m_font;
    CFont *m_previous = nullptr;
};

void StrokeLine(CDC *dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// The number is the sample's index, so the names run Folder0 to Folder2 and then Document3.csv to
// Document5.csv.
CString SampleName(int k)
{
    CString name;
    name.Format(k < kFolderCount ? L"Folder%d" : L"Document%d.csv", k);
    return name;
}

UINT SamplePicture(int k)
{
    return k < kFolderCount ? IDR_TORBEL_FOLDER_PNG : IDR_TORBEL_DOCUMENT_PNG;
}

// Without a language manager, the stored text is shown unchanged.
CString DisplayText(IMulLangManager *manager, const CString &stored)
{
    return manager != nullptr ? manager->GetDisplayText(stored) : stored;
}

} // namespace

// Fills the background, then draws the chosen view clipped to the rectangle. The scroll bars and
// border are drawn after the clip is undone, so they lie on top of the view. The rectangle is
// remembered in m_rcObject, where the column handles are found.
void DrawDllName::DrawSet(CDC *dc, RECT *rect)
{
    // With a null DC or rectangle, nothing is drawn and m_rcObject keeps its old value.
    if (dc == nullptr || rect == nullptr)
        return;
    const CRect r(*rect);
    m_rcObject = r;
    if (m_bBack != 0)
        dc->FillSolidRect(&r, m_crBack);
    // SaveDC/RestoreDC undo the clip, the background mode and the text colour and font set by the
    // views, so rows or blocks past the bottom are cut off at the rectangle.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&r);
    dc->SetBkMode(TRANSPARENT);
    // View mode 0 is the details list; any other value gives icon blocks.
    if (m_nViewMode == 0)
        DrawDetailsView(dc, r);
    else
        DrawIconView(dc, r);
    dc->RestoreDC(saved);
    DrawScrollBars(dc, r);
    if (m_bShowBorder != 0) {
        CPen pen;
        // The border is drawn with the pen's style and width x, clockwise from the top-left
        // corner. If the pen cannot be made, no border is drawn.
        if (pen.CreatePen(m_logBorderPen.lopnStyle, m_logBorderPen.lopnWidth.x, m_crBorder)) {
            CPen *previous = dc->SelectObject(&pen);
            StrokeLine(dc, r.left, r.top, r.right, r.top);
            dc->LineTo(r.right, r.bottom);
            dc->LineTo(r.left, r.bottom);
            dc->LineTo(r.left, r.top);
            dc->SelectObject(previous);
        }
    }
}

void DrawDllName::DrawDetailsView(CDC *dc, const CRect &r)
{
    // Integer division happens before the conversion: a header height of 30 gives a quarter of 7,
    // not 7.5, and a row height of 25 gives a fifth of 5.
    m_fTitleQuarter = static_cast<float>(m_nTitleHeight / 4);
    m_fRowFifth = static_cast<float>(m_nRowHeight / 5);
    const int q = static_cast<int>(m_fTitleQuarter);
    const int v = static_cast<int>(m_fRowFifth);
    const int headBottom = r.top + m_nTitleHeight;
    // The three header cells sit side by side from the left edge, with the stored widths. They may
    // reach past the right edge, where the clip cuts them off.
    m_rcNameHead.SetRect(r.left, r.top, r.left + m_nNameWidth, headBottom);
    m_rcDateHead.SetRect(m_rcNameHead.right, r.top, m_rcNameHead.right + m_nDateWidth, headBottom);
    m_rcSizeHead.SetRect(m_rcDateHead.right, r.top, m_rcDateHead.right + m_nSizeWidth, headBottom);
    m_rcTitleBar.SetRect(r.left, r.top, r.right, headBottom);
    if (m_bTitleBar != 0)
        dc->FillSolidRect(&m_rcTitleBar, m_crTitleBar);

    {
        // The inner block ends the header font's selection before the row font is selected.
        PreviewFont font(dc, m_pFontTitle);
        dc->SetTextColor(m_crTitleText);
        CPen separator;
        separator.CreatePen(m_logBorderPen.lopnStyle, 1, m_crTitleText);
        // The members are references, so the loop writes the displayed caption back into the
        // m_str...Shown members.
        struct Column {
            IMulLangManager *manager;
            const CString &stored;
            CString &shown;
            const CRect &cell;
        };
        const Column columns[] = {{m_pLangName, m_strNameTitle, m_strNameShown, m_rcNameHead},
                                  {m_pLangDate, m_strDateTitle, m_strDateShown, m_rcDateHead},
                                  {m_pLangSize, m_strSizeTitle, m_strSizeShown, m_rcSizeHead}};
        for (const Column &column : columns) {
            column.shown = DisplayText(column.manager, column.stored);
            // This is a copy, because DrawText takes a non-const rectangle and may change it.
            CRect cell = column.cell;
            dc->DrawText(column.shown, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (separator.GetSafeHandle() != nullptr) {
                CPen *previous = dc->SelectObject(&separator);
                // The separator is drawn at each cell's right edge, from one quarter to three
                // quarters of the header height: with a height of 30 (q = 7), it runs from top+7
                // to top+21.
                StrokeLine(dc, column.cell.right, r.top + q, column.cell.right, r.top + 3 * q);
                dc->SelectObject(previous);
            }
        }
    }

    PreviewFont font(dc, m_pFontFile);
    dc->SetTextColor(m_crFileText);
    const UINT text = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    // Row k starts at headBottom + k × row height: with a header of 30 and rows of 25, row 2 spans
    // 80 to 105 below the top.
    for (int k = 0; k < kSampleCount; ++k) {
        const int top = headBottom + k * m_nRowHeight;
        const int bottom = top + m_nRowHeight;
        // The icon is a square inset by v on all sides: a row of 25 gives v = 5 and a 15 × 15 icon
        // at (left+5, top+5).
        const int side = m_nRowHeight - 2 * v;
        DrawPngPicture(dc, m_imgIcon, SamplePicture(k), CRect(r.left + v, top + v, r.left + v + side, top + v + side));
        // The name starts one row height from the left, past the icon square, and ends at the name
        // column's right edge.
        CRect name(r.left + m_nRowHeight, top, m_rcNameHead.right, bottom);
        dc->DrawText(SampleName(k), &name, DT_LEFT | text);
        CRect date(m_rcDateHead.left + v, top, m_rcDateHead.right, bottom);
        dc->DrawText(CString(L"2023/10/10 10:00"), &date, DT_LEFT | text);
        // Only documents show a size, right-aligned v pixels inside the size column.
        if (k >= kFolderCount) {
            CRect size(m_rcSizeHead.left, top, m_rcSizeHead.right - v, bottom);
            dc->DrawText(CString(L"50 KB "), &size, DT_RIGHT | text);
        }
    }
}

// Each block is the icon plus a label band, with v = a/5 as margin. For a = 48: v = 9, the width
// is 66 and the height is 48 + 12 + 18 = 78. Blocks flow left to right and start a new row when a
// block would pass the right edge. m_rcIconBlock ends as the last block's rectangle.
void DrawDllName::DrawIconView(CDC *dc, const CRect &r)
{
    const int a = m_nIconSize;
    m_fIconFifth = static_cast<float>(a / 5);
    const int v = static_cast<int>(m_fIconFifth);
    const int width = a + 2 * v;
    const int height = a + a / 4 + 2 * v;
    PreviewFont font(dc, m_pFontIcon);
    dc->SetTextColor(m_crIconText);
    int row = 0;
    m_rcIconBlock.SetRect(r.left, r.top, r.left + width, r.top + height);
    for (int i = 0; i < kSampleCount; ++i) {
        if (i > 0) {
            m_rcIconBlock.OffsetRect(m_rcIconBlock.Width(), 0);
            // When one block is wider than the preview, every block after the first takes a row of
            // its own.
            if (m_rcIconBlock.right > r.right) {
                ++row;
                m_rcIconBlock.SetRect(r.left, r.top + row * height, r.left + width, r.top + height + row * height);
            }
        }
        const CRect &block = m_rcIconBlock;
        DrawPngPicture(dc, m_imgIcon, SamplePicture(i),
                       CRect(block.left + v, block.top + v, block.left + v + a, block.top + v + a));
        // The label lies under the icon, v pixels in from each side, and is a/4 + v high.
        CRect label(block.left + v, block.top + v + a, block.right - v, block.bottom);
        dc->DrawText(SampleName(i), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

// The vertical bar runs down the right edge and the horizontal bar along the bottom, each
// m_nBarWidth thick. A bar is shortened by that thickness only when the other bar's flag is
// exactly 1. The grip fills the corner whenever both flags are non-zero.
void DrawDllName::DrawScrollBars(CDC *dc, const CRect &r)
{
    const int t = m_nBarWidth;
    if (m_bVScroll != 0) {
        const int length = r.Height() - (m_bHScroll == 1 ? t : 0);
        // A bar with no length left is skipped.
        if (length > 0)
            DrawScrollBar(dc, CRect(r.right - t, r.top, r.right, r.top + length), true);
    }
    if (m_bHScroll != 0) {
        const int length = r.Width() - (m_bVScroll == 1 ? t : 0);
        if (length > 0)
            DrawScrollBar(dc, CRect(r.left, r.bottom - t, r.left + length, r.bottom), false);
    }
    if (m_bVScroll != 0 && m_bHScroll != 0)
        DrawSizeGrip(dc, CRect(r.right - t, r.bottom - t, r.right, r.bottom));
}

// If two buttons fit (2t < length), each end gets a button t long, the track lies between them and
// the thumb sits at the start of the track. Otherwise the two buttons share the length half and
// half.
void DrawDllName::DrawScrollBar(CDC *dc, const CRect &bar, bool vertical)
{
    const int t = m_nBarWidth;
    const int length = vertical ? bar.Height() : bar.Width();
    // Along the bar: a piece from `from` to `to`, across it the whole bar.
    auto piece = [&](int from, int to) {
        return vertical ? CRect(bar.left, bar.top + from, bar.right, bar.top + to)
                        : CRect(bar.left + from, bar.top, bar.left + to, bar.bottom);
    };
    const int first = vertical ? kArrowUp : kArrowLeft;
    const int second = vertical ? kArrowDown : kArrowRight;
    if (2 * t < length) {
        const int track = length - 2 * t;
        // Example: length 200 and t = 17 give a track of 166 and a thumb of 132, from 17 to 149.
        const int thumb = track < kShortTrack ? track : static_cast<int>(0.8 * track);
        DrawArrowButton(dc, piece(0, t), first, FALSE, -1);
        DrawArrowButton(dc, piece(length - t, length), second, FALSE, -1);
        dc->FillSolidRect(piece(t, length - t), kBarBack);
        dc->FillSolidRect(piece(t, t + thumb), kThumb);
    } else {
        DrawArrowButton(dc, piece(0, length / 2), first, FALSE, -1);
        DrawArrowButton(dc, piece(length / 2, length), second, FALSE, -1);
    }
}

// State -1 draws normal or pressed colours, and -2 draws a grey arrow on the bar background. Any
// other state leaves both colours black. The arrow is a chevron with arms side/5 long, drawn three
// times one pixel apart along its axis so it looks 3 pixels thick.
void DrawDllName::DrawArrowButton(CDC *dc, const CRect &rect, int direction, BOOL pressed, int state)
{
    COLORREF fill = RGB(0, 0, 0);
    COLORREF arrow = RGB(0, 0, 0);
    if (state == -1) {
        fill = pressed ? RGB(0x60, 0x60, 0x60) : kBarBack;
        arrow = pressed ? RGB(0xFF, 0xFF, 0xFF) : RGB(0x60, 0x60, 0x60);
    } else if (state == -2) {
        fill = kBarBack;
        arrow = RGB(0x99, 0x99, 0x99);
    }
    dc->FillSolidRect(&rect, fill);
    const int side = std::min(rect.Width(), rect.Height());
    const CPoint c = rect.CenterPoint();
    // For a 17 × 17 button, side is 17 and each arm is 3 pixels.
    const int s = side / 5;
    CPen pen;
    // If the pen cannot be made, only the fill is drawn.
    if (!pen.CreatePen(PS_SOLID, 1, arrow))
        return;
    CPen *previous = dc->SelectObject(&pen);
    for (int d = -1; d <= 1; ++d) {
        switch (direction) {
        case kArrowLeft:
            StrokeLine(dc, c.x + d, c.y, c.x + d + s, c.y - s);
            StrokeLine(dc, c.x + d, c.y, c.x + d + s, c.y + s);
            break;
        case kArrowRight:
            StrokeLine(dc, c.x + d, c.y, c.x + d - s, c.y - s);
            StrokeLine(dc, c.x + d, c.y, c.x + d - s, c.y + s);
            break;
        case kArrowUp:
            StrokeLine(dc, c.x, c.y + d, c.x - s, c.y + d + s);
            StrokeLine(dc, c.x, c.y + d, c.x + s, c.y + d + s);
            break;
        default:
            StrokeLine(dc, c.x, c.y + d, c.x - s, c.y + d - s);
            StrokeLine(dc, c.x, c.y + d, c.x + s, c.y + d - s);
            break;
        }
    }
    dc->SelectObject(previous);
}

// Six squares, each 2u wide, form a triangle towards the bottom-right corner. u is width/16
// truncated: a 17-pixel square gives u = 1, with dots at offsets 0 and ±3. A square under 16
// pixels gives u = 0, so only the fill shows.
void DrawDllName::DrawSizeGrip(CDC *dc, const CRect &square)
{
    dc->FillSolidRect(&square, kBarBack);
    const int u = static_cast<int>(square.Width() * 0.0625);
    const CPoint c = square.CenterPoint();
    struct Dot {
        int dx, dy;
        COLORREF color;
    };
    // Colours as the environment's 0x00BBGGRR values.
    const Dot dots[] = {{3 * u, -3 * u, 0xBEBEBE}, {0, 0, 0xBCBCBC},     {3 * u, 0, 0xBDBDBD},
                        {-3 * u, 3 * u, 0xC2C1BF}, {0, 3 * u, 0xC0BFBD}, {3 * u, 3 * u, 0xC1C0BE}};
    for (const Dot &dot : dots)
        dc->FillSolidRect(c.x + dot.dx, c.y + dot.dy, 2 * u, 2 * u, dot.color);
}
