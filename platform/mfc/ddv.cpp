// Data validation: the DDV_ routines, which check only when saving.
#include "mfc_private.h"

namespace {

template <class T>
void CheckRange(CDataExchange *dx, T value, T minValue, T maxValue, const wchar_t *format)
{
    // Loading never checks, and a value inside the inclusive range passes.
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString message;
    // The message shows the bounds, not the value; FailWithMessage shows it and then throws
    // through Fail, so nothing after it runs.
    message.Format(format, minValue, maxValue);
    qovi_mfc::FailWithMessage(dx, message);
}

template <class T>
void CheckInteger(CDataExchange *dx, T value, T minValue, T maxValue)
{
    // Every signed type is widened to long long to match %lld; DDV_MinMaxInt(dx, 12, 0, 10) while
    // saving shows "Enter an integer between 0 and 10.".
    CheckRange<long long>(dx, value, minValue, maxValue, L"Enter an integer between %lld and %lld.");
}

template <class T>
void CheckUnsigned(CDataExchange *dx, T value, T minValue, T maxValue)
{
    // Unsigned types are widened to unsigned long long to match %llu.
    CheckRange<unsigned long long>(dx, value, minValue, maxValue, L"Enter an integer between %llu and %llu.");
}

} // namespace

void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue)
{
    CheckInteger(dx, value, minValue, maxValue);
}

void DDV_MinMaxLong(CDataExchange *dx, long value, long minValue, long maxValue)
{
    CheckInteger(dx, value, minValue, maxValue);
}

void DDV_MinMaxShort(CDataExchange *dx, short value, short minValue, short maxValue)
{
    CheckInteger(dx, value, minValue, maxValue);
}

void DDV_MinMaxUInt(CDataExchange *dx, UINT value, UINT minValue, UINT maxValue)
{
    CheckUnsigned(dx, value, minValue, maxValue);
}

void DDV_MinMaxDWord(CDataExchange *dx, DWORD value, DWORD minValue, DWORD maxValue)
{
    CheckUnsigned(dx, value, minValue, maxValue);
}

void DDV_MinMaxByte(CDataExchange *dx, BYTE value, BYTE minValue, BYTE maxValue)
{
    CheckUnsigned(dx, value, minValue, maxValue);
}

void DDV_MinMaxFloat(CDataExchange *dx, float value, float minValue, float maxValue)
{
    // The float arguments are widened to double, which %g reads.
    CheckRange<double>(dx, value, minValue, maxValue, L"Enter a number between %g and %g.");
}

void DDV_MinMaxDouble(CDataExchange *dx, double value, double minValue, double maxValue)
{
    CheckRange<double>(dx, value, minValue, maxValue, L"Enter a number between %g and %g.");
}

void DDV_MaxChars(CDataExchange *dx, const CString &value, int count)
{
    if (!dx->m_bSaveAndValidate) {
        // Loading: the edit control of the last exchange takes no more.
        if (dx->m_bEditLastControl && dx->m_idLastControl != 0)
            ::SendDlgItemMessageW(dx->m_pDlgWnd->m_hWnd, static_cast<int>(dx->m_idLastControl), EM_LIMITTEXT,
                                  static_cast<WPARAM>(count), 0);
        return;
    }
    // A length equal to count still passes.
    if (value.GetLength() <= count)
        return;
    CString message;
    message.Format(L"Enter no more than %d characters.", count);
    qovi_mfc::FailWithMessage(dx, message);
}
