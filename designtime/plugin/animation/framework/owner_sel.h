#pragma once
// The owner-drawn pickers a page places on its dialog: the colour button
// with its drop-down palette, the line button with its drop-down list of
// widths, and the alignment drop-down (which no component uses). All sizes
// are pixels at 96 pixels per inch times a scale factor: the buttons and the
// line drop-down use the DPI factor, the colour drop-down that factor cut to
// one decimal. Every notification is posted, and the receiving button takes
// it in its PreTranslateMessage.
#include <afxext.h>

// Picker messages (wParam / lParam as noted at each use).
constexpr UINT WM_OWNERSEL_CHANGED = 0x8001;
constexpr UINT WM_OWNERSEL_CANCELLED = 0x8003;
constexpr UINT WM_OWNERSEL_CLOSED = 0x8004;
constexpr UINT WM_OWNERSEL_DROPDOWN = 0x8005;
constexpr UINT WM_OWNERSEL_CLOSEUP = 0x8006;
constexpr UINT WM_OWNERSEL_SETCOLOR = WM_USER + 1;
constexpr UINT WM_OWNERSEL_PICKCOLOR = WM_USER + 2;

// Kinds of colour button (also the wParam of its notifications).
enum OwnerSelKind { OWNERSEL_FILL = 0, OWNERSEL_BORDER = 1, OWNERSEL_PLAIN = 2 };

// The colour of "no colour".
constexpr COLORREF kOwnerSelNoColor = RGB(192, 192, 192);

namespace ownersel {

// The buttons' and line drop-down's factor, and the colour drop-down's.
double ButtonScale();
double ListScale();
// v times the factor, truncated.
int Scaled(double v, double scale);
CRect Scaled(const RECT &r, double scale);

// The Standard and Gray palettes (16 cells each) and the Common one (216).
COLORREF StandardColor(int cell);
COLORREF GrayColor(int cell);
COLORREF CommonColor(int number);
// The names of the Standard cells, read when the plug-in was loaded.
const CString &StandardColorName(int cell);

// Black, the 3D dark shadow and white, made when the plug-in was loaded.
CPen &BlackPen();
CPen &ShadowPen();
CPen &WhitePen();

// The drop button at the right of a picker button's client rectangle, and
// the field left of it.
CRect DropButtonRect(const CRect &client);
CRect FieldRect(const CRect &client);
// White field, sunken edge, the drop button with its arrow.
void PaintButtonFrame(CDC &dc, const CRect &client, COLORREF arrow);

// The pipette's AND and XOR masks: 16 rows of two bytes.
extern const BYTE kPipetteAnd[32];
extern const BYTE kPipetteXor[32];
// The pipette cursor at the system cursor size times the factor; null when
// either system dimension is outside 16 to 99.
HCURSOR CreatePipetteCursor();

} // namespace ownersel

// What the drop-downs share: a window that lives for one opening and closes
// once, whatever asks first (a choice, the focus lost, the owner): the
// capture is released and the window destroyed. Losing the focus closes it
// unless the drop-down handles that itself.
class COwnerSelDropDown : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd *, BOOL) override {}

protected:
    // A visible popup of this size at the screen point, owned by `owner`
    // (may be null); a visible child of `parent` over the rectangle.
    BOOL OpenPopup(CWnd *owner, CPoint topLeft, CSize size);
    BOOL OpenChild(CWnd *parent, const CRect &rect);
    void Close();
    bool IsClosing() const { return m_closing; }

    afx_msg void OnKillFocus(CWnd *newWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool m_closing = false;
};

// What the picker buttons share: a press takes the focus and the mouse; a
// release inside the button, or the Down key (the button's, not the
// dialog's), opens the drop-down; the focus shows as a dotted frame round
// the field.
class COwnerSelButton : public CWnd {
protected:
    virtual void OpenDropDown() = 0;
    // A release inside the button.
    virtual void OnReleasedInside() { OpenDropDown(); }
    // The focus frame round the field, while the button has the focus.
    void PaintFocus(CDC &dc, const CRect &field) const;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd *oldWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

class COwnerSelColor;

// The colour drop-down: a popup palette with three pages, a preview, Esc, a
// pin (pipette anywhere on the screen) and the No Fill / No Border / Other
// buttons. The object lives in its button and keeps its page and selection
// between openings; the window lives for one opening.
class COwnerSelList : public COwnerSelDropDown {
public:
    // Items: 0 palette, 1 Esc, 2-4 the page tabs, 5 and 6 the lower buttons, 7 the pin.
    enum {
        kItemPalette = 0,
        kItemEsc = 1,
        kItemFirstTab = 2,
        kItemFirstButton = 5,
        kItemSecondButton = 6,
        kItemPin = 7,
        kItemCount = 8,
        kDialogOpen = -111
    };
    enum { kPageStandard = 0, kPageCommon = 1, kPageGray = 2 };

    COwnerSelList();

    void Prepare(COLORREF color, int hasColor, int kind, COwnerSelColor *owner);
    // A visible popup at the screen point, owned by `owner` (may be null).
    BOOL Open(CWnd *owner, CPoint topLeft);

    // Geometry, in the drop-down's client coordinates.
    CRect ItemRect(int item) const;
    CRect CellRect(int cell) const; // Standard and Gray pages
    int ItemAt(CPoint point) const; // -1: none
    int CellAt(CPoint point) const; // -1: none
    static CSize WindowSize();

    int CurrentPage() const { return m_page; }
    int SelectedCell() const { return m_selected; }
    COLORREF CurrentColor() const { return m_color; }
    int HasColor() const { return m_hasColor; }
    BOOL IsPinned() const { return m_pinned; }

    BOOL PreTranslateMessage(MSG *msg) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC *dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd *newWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool IsOtherItem(int item) const;
    bool InPaletteStrip(CPoint point) const;
    CRect SelectedCellRect() const;
    void SetHover(int item);
    void RedrawItem(int item);
    void PaintPalette(CDC &dc);
    void PaintItems(CDC &dc);
    void PaintPreview(CDC &dc);
    void PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const;
    void Commit();
    void CloseWithoutChange();
    void ChooseOther();

    COLORREF m_color = kOwnerSelNoColor;
    COLORREF m_colorAtOpening = kOwnerSelNoColor;
    int m_hasColor = 1;
    int m_kind = OWNERSEL_FILL;
    int m_hover = -1;
    BOOL m_pressedInside = FALSE;
    int m_page = kPageStandard;
    BOOL m_pinned = FALSE;
    int m_selected = -1;
    COwnerSelColor *m_owner = nullptr;
    CPoint m_lastPoint;
    CRect m_items[10];
    CRect m_cells[16];
    LOGFONTW m_logFont{};
};

// The colour button: subclasses a button of the page's template, shows the
// colour (or "No Fill" / "No Border") and opens the drop-down.
class COwnerSelColor : public COwnerSelButton {
public:
    COwnerSelColor();
    ~COwnerSelColor() override;

    // No redraw, no message.
    void SetColor(COLORREF color, int hasColor, int kind);
    void EnableColor(BOOL enable);
    COLORREF GetColor() const { return m_color; }
    int HasColor() const { return m_hasColor; }
    int Kind() const { return m_kind; }
    BOOL IsDropDownOpen() const { return m_dropDownOpen; }

    COwnerSelList &DropDown() { return m_list; }
    HCURSOR PipetteCursor() const { return m_pipette; }
    const LOGFONTW &TextFont() const { return m_logFont; }

    BOOL PreTranslateMessage(MSG *msg) override;

protected:
    void OpenDropDown() override;
    // Tells the page before the drop-down opens.
    void OnReleasedInside() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void DropDownEnded();
    void PickColor();
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const;

    COwnerSelList m_list;
    COLORREF m_color = kOwnerSelNoColor;
    int m_hasColor = 1;
    int m_kind = OWNERSEL_FILL;
    BOOL m_enabled = TRUE;
    BOOL m_dropDownOpen = FALSE;
    HCURSOR m_pipette = nullptr;
    LOGFONTW m_logFont{};
};

class COwnerSelLineBtn;

// The line drop-down: widths 1 to 6 (items 4 to 9), a child of the button's
// parent.
class COwnerSelLine : public COwnerSelDropDown {
public:
    COwnerSelLine();

    // The item that shows a pen of this style and width.
    static int ItemForPen(int style, int width);
    void Prepare(int width, int style, COwnerSelLineBtn *owner);
    BOOL Open(CWnd *parent, const CRect &rect);

    CRect ItemRect(int item) const { return m_items[item]; }
    int ItemAt(CPoint point) const; // 4 to 9, -1: none
    int SelectedItem() const { return m_selected; }
    static CSize WindowSize();

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_selected = 4;
    COwnerSelLineBtn *m_owner = nullptr;
    CRect m_items[10];
};

// The line button: shows a line of the chosen width and style and opens the
// width drop-down.
class COwnerSelLineBtn : public COwnerSelButton {
public:
    COwnerSelLineBtn() = default;

    // Styles 0 to 4 are kept as 0 (solid).
    void SetLine(int width, int style);
    void ExchangePen(LOGPEN *pen, BOOL toPen);
    int GetLineWidth() const { return m_width; }
    int GetLineStyle() const { return m_style; }

    COwnerSelLine &DropDown() { return m_list; }

    BOOL PreTranslateMessage(MSG *msg) override;

protected:
    void OpenDropDown() override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COwnerSelLine m_list;
    int m_width = 1;
    int m_style = PS_INSIDEFRAME;
};

// The alignment drop-down (three choices); nothing opens it.
class COwnerSelAlign : public COwnerSelDropDown {
public:
    COwnerSelAlign();

    BOOL Open(CWnd *owner, CPoint topLeft);
    int SelectedItem() const { return m_selected; }
    CRect ItemRect(int item) const { return m_items[item]; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_selected = 0;
    CWnd *m_owner = nullptr;
    CRect m_items[3];
    CBitmap m_background;
};
