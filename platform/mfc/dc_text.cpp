// CDC text output and measurement.
#include "mfc_private.h"

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count)
{
    // A null pointer gives FALSE; otherwise count characters are drawn.
    return text != nullptr && ::TextOutW(m_hDC, x, y, text, count);
}

BOOL CDC::TextOut(int x, int y, const CString &text)
{
    return TextOut(x, y, text, text.GetLength());
}

int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
{
    if (text == nullptr || rect == nullptr)
        return 0;
    // Null text or a null rectangle answers 0, the value DrawTextW also gives on failure.
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

int CDC::DrawText(const CString &text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE size{0, 0};
    // Null text is not measured and gives a size of zero by zero.
    if (text != nullptr)
        ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString &text) const
{
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW metrics) const
{
    return metrics != nullptr && ::GetTextMetricsW(m_hDC, metrics);
}
