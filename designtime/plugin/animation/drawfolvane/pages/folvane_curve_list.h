#pragma once
// The curve page's list: one line per curve, a check-mark box before the
// name. The owner reads and writes the two arrays directly; a toggle does
// not notify it.
#include <afxtempl.h>
#include <afxwin.h>

class CSecOwnerListBox : public CListBox {
public:
    CSecOwnerListBox();

    void GetArrays(CArray<int, int> **states, CStringArray **texts);
    // FALSE: the list becomes one item per text; TRUE: nothing changes.
    void RefillItems(BOOL keep);
    // Toggles the item only when it is the current selection.
    void ToggleItem(int index);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmaps[2]; // 0 clear, 1 ticked
    CArray<int, int> m_states;
    CStringArray m_texts;
};
