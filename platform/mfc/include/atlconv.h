#pragma once
// Conversion objects as ATL users write them: CA2W(narrow, codePage) and
// CW2A(wide, codePage). The converted text lives as long as the object; a
// null input gives a null pointer.
#include "afxstr.h"

class CA2W {
public:
    explicit CA2W(LPCSTR text, UINT codePage = CP_ACP);
    CA2W(const CA2W &) = delete;
    CA2W &operator=(const CA2W &) = delete;
    operator LPWSTR() const { return m_valid ? &m_text[0] : nullptr; }

private:
    mutable std::wstring m_text;
    bool m_valid = false;
};

class CW2A {
public:
    explicit CW2A(LPCWSTR text, UINT codePage = CP_ACP);
    CW2A(const CW2A &) = delete;
    CW2A &operator=(const CW2A &) = delete;
    operator LPSTR() const { return m_valid ? &m_text[0] : nullptr; }

private:
    mutable std::string m_text;
    bool m_valid = false;
};

// The layer is wide, so TCHAR text is wide text.
using CA2T = CA2W;
using CT2A = CW2A;
