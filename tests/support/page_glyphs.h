#pragma once
// What a property sheet shows of its page, readable: the tab titles, the
// sheet's buttons and every label, group box, button and edit of the page
// shown, each character in the font its control draws with.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "glyph_ink.h"

namespace pageglyphs {

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

inline std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline HFONT FontOf(HWND window)
{
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// The texts a window draws itself (none for pictures and owner-drawn ones).
inline std::vector<std::wstring> TextsOf(HWND window)
{
    const std::wstring kind = ClassOf(window);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    if (_wcsicmp(kind.c_str(), WC_TABCONTROLW) == 0) {
        std::vector<std::wstring> titles;
        const int count = static_cast<int>(::SendMessageW(window, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t title[128] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = title;
            item.cchTextMax = 128;
            ::SendMessageW(window, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            titles.push_back(title);
        }
        return titles;
    }
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        if (type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE || type == SS_OWNERDRAW)
            return {};
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        if ((style & (BS_BITMAP | BS_ICON)) != 0 || (style & BS_TYPEMASK) == BS_OWNERDRAW)
            return {};
    } else if (_wcsicmp(kind.c_str(), L"Edit") != 0) {
        return {};
    }
    return {TextOf(window)};
}

// "control 1001 "text": places" lines of every text with unreadable
// characters among the sheet's windows shown; empty when all are readable.
inline std::string UnreadableTexts(HWND sheet)
{
    struct Search {
        std::string faults;
    } search;
    ::EnumChildWindows(
        sheet,
        [](HWND window, LPARAM data) -> BOOL {
            if (!::IsWindowVisible(window))
                return TRUE;
            for (const std::wstring &text : TextsOf(window)) {
                const std::string places = glyphink::UnreadableCharacters(FontOf(window), text);
                if (places.empty())
                    continue;
                char utf8[512] = {};
                ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
                reinterpret_cast<Search *>(data)->faults +=
                    "\n  control " + std::to_string(::GetDlgCtrlID(window)) + " \"" + utf8 + "\":" + places;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.faults;
}

} // namespace pageglyphs
