#pragma once
// The common controls the components use: the tab control and the spin
// button.
#include "afxwin.h"

#include <commctrl.h>

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    // Answers the new tab's index, -1 on failure.
    LONG InsertItem(int item, LPCWSTR text);
    LONG InsertItem(int item, TCITEMW *tabItem);
    LONG InsertItem(UINT mask, int item, LPCWSTR text, int image, LPARAM param);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    BOOL GetItem(int item, TCITEMW *tabItem) const;
    int GetItemCount() const;
    int GetCurSel() const;
    // Selects without telling the parent (as TCM_SETCURSEL does).
    int SetCurSel(int item);
    BOOL GetItemRect(int item, LPRECT rect) const;
    CSize SetItemSize(CSize size);
    void SetPadding(CSize padding);
    void AdjustRect(BOOL larger, LPRECT rect);
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD style, const RECT &rect, CWnd *parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange32(int &lower, int &upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int SetPos32(int pos);
    int GetPos32(BOOL *error = nullptr) const;
    CWnd *SetBuddy(CWnd *buddy);
    CWnd *GetBuddy() const;
    int SetBase(int base);
};
