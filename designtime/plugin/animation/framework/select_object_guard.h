#pragma once
// Selects a GDI object (or a stock object) into a device context for one
// drawing scope and puts the previous object back when the scope ends.
#include <afxwin.h>

class CSelectObjectGuard {
public:
    CSelectObjectGuard(CDC *dc, CGdiObject *object);
    // The object when useObject is TRUE, else the stock object.
    CSelectObjectGuard(CDC *dc, BOOL useObject, CGdiObject *object, int stockObject);
    CSelectObjectGuard(CDC *dc, int stockObject);
    ~CSelectObjectGuard();

    CSelectObjectGuard(const CSelectObjectGuard &) = delete;
    CSelectObjectGuard &operator=(const CSelectObjectGuard &) = delete;

private:
    CDC *m_pDC = nullptr;
    CGdiObject *m_pOld = nullptr;
};
