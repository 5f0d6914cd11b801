// CSelectObjectGuard.
#include "select_object_guard.h"

CSelectObjectGuard::CSelectObjectGuard(CDC *dc, CGdiObject *object) : m_pDC(dc)
{
    // With a null DC nothing is selected and m_pOld stays null, so the destructor does nothing.
    if (m_pDC != nullptr)
        m_pOld = m_pDC->SelectObject(object);
}

CSelectObjectGuard::CSelectObjectGuard(CDC *dc, BOOL useObject, CGdiObject *object, int stockObject) : m_pDC(dc)
{
    if (m_pDC == nullptr)
        return;
    m_pOld = useObject ? m_pDC->SelectObject(object) : m_pDC->SelectStockObject(stockObject);
}

CSelectObjectGuard::CSelectObjectGuard(CDC *dc, int stockObject) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_pOld = m_pDC->SelectStockObject(stockObject);
}

CSelectObjectGuard::~CSelectObjectGuard()
{
    // Restores only when a previous object was recorded; a selection that failed returned null and
    // leaves the DC as it is.
    if (m_pDC != nullptr && m_pOld != nullptr)
        m_pDC->SelectObject(m_pOld);
    m_pDC = nullptr;
    m_pOld = nullptr;
}
