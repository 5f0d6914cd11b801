// CSecOwnerListBox: drawing and the toggle by click, space bar and double
// click.
#include "pages/folvane_curve_list.h"

#include "dialog_helpers.h"
#include "resource.h"

namespace {

constexpr COLORREF kSelectedBack = RGB(0, 0, 0x80);

int ScaledIndent()
{
    // Row height and text indent are 20 pixels times the DPI scale, so 30 at 150 percent.
    return static_cast<int>(20 * GetDpiScale());
}

} // namespace

BEGIN_MESSAGE_MAP(CSecOwnerListBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSecOwnerListBox::CSecOwnerListBox()
{
    m_bitmaps[0].LoadBitmap(IDB_CURVE_UNCHECKED);
    m_bitmaps[1].LoadBitmap(IDB_CURVE_CHECKED);
}

void CSecOwnerListBox::GetArrays(CArray<int, int> **states, CStringArray **texts)
{
    // The owner gets pointers to the list's own arrays, not copies; a null out-parameter is
    // skipped.
    if (states != nullptr)
        *states = &m_states;
    if (texts != nullptr)
        *texts = &m_texts;
}

void CSecOwnerListBox::RefillItems(BOOL keep)
{
    // With FALSE the items are rebuilt from m_texts; the states are not touched and stay matched
    // to the items by index.
    if (keep)
        return;
    ResetContent();
    for (INT_PTR i = 0; i < m_texts.GetSize(); ++i)
        AddString(m_texts[i]);
}

void CSecOwnerListBox::ToggleItem(int index)
{
    // Requiring the current selection means the click that selects a row does not also toggle it;
    // only a click on the already selected row toggles.
    if (index < 0 || index >= m_states.GetSize() || index != GetCurSel())
        return;
    m_states[index] = m_states[index] != 0 ? 0 : 1;
    Invalidate();
}

void CSecOwnerListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = static_cast<UINT>(ScaledIndent());
}

void CSecOwnerListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC *dc = CDC::FromHandle(item->hDC);
    const CRect rect(item->rcItem);
    const int index = static_cast<int>(item->itemID);
    // itemID can lie outside the state array, such as -1 for an empty list's focus rectangle, and
    // such a row is just painted white.
    if (index < 0 || index >= m_states.GetSize()) {
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
        return;
    }
    CRect textRect = rect;
    textRect.left += ScaledIndent();
    textRect.OffsetRect(0, 2);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF back = selected ? kSelectedBack : RGB(255, 255, 255);
    dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->SetBkColor(back);
    dc->FillSolidRect(&textRect, back);

    // The 16x16 bitmap is stretched into a square one pixel shorter than the row, 2 pixels in from
    // its corner, so a 20-pixel row gets a 19x19 box.
    CBitmap &bitmap = m_bitmaps[m_states[index] != 0 ? 1 : 0];
    CDC memory;
    if (bitmap.GetSafeHandle() != nullptr && memory.CreateCompatibleDC(dc)) {
        CBitmap *old = memory.SelectObject(&bitmap);
        const int side = rect.Height() - 1;
        dc->StretchBlt(rect.left + 2, rect.top + 2, side, side, &memory, 0, 0, 16, 16, SRCCOPY);
        memory.SelectObject(old);
    }
    CString text;
    // The texts are checked on their own because the owner fills both arrays and they may differ
    // in size.
    if (index < m_texts.GetSize())
        text = m_texts[index];
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
}

void CSecOwnerListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The selection is read before the base handler moves it, so ToggleItem can tell whether the
    // pressed row was already selected.
    const int before = GetCurSel();
    CListBox::OnLButtonDown(flags, point);
    ToggleItem(before);
}

void CSecOwnerListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Space toggles the current row before the base handler processes the key.
    if (key == VK_SPACE)
        ToggleItem(GetCurSel());
    CListBox::OnKeyDown(key, repeat, flags);
}

BOOL CSecOwnerListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK) {
        // The double click's first press has toggled already.
        ToggleItem(GetCurSel());
        ToggleItem(GetCurSel());
        *result = 0;
        return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, result);
}
