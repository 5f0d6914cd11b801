#pragma once
// The framework's own words (picker colours and labels, texts of the property
// sheet's check) in English and Chinese, and the per-revision choice between
// that table and the older revision's fixed Chinese texts.
#include <afxwin.h>

#include <map>
#include <utility>

class StringTable {
public:
    // The plug-in's table, created and filled on first use; null once it has
    // been destroyed at the end of the process.
    static StringTable *Instance();

    void Add(int id, const CString &chinese, const CString &english);
    // The 36 built-in entries.
    void Fill();
    // The text for the thread's user-interface language: Chinese for 2052,
    // English otherwise; empty for an unknown id.
    CString Lookup(int id) const;
    CString Lookup(int id, LANGID language) const;

private:
    std::map<int, std::pair<CString, CString>> m_entries; // id -> (Chinese, English)
};

// The table's text of the id; empty when the id is unknown or the table gone.
CString GetString(int id);

// A framework word as this plug-in's framework revision shows it: from the
// table (in the user-interface language) or the fixed Chinese text.
CString FrameworkText(int id);

// Ids of the table.
enum FrameworkTextId {
    IDS_FW_COLOR_FIRST = 10000, // 16 picker colours, 10000..10015
    IDS_FW_OK = 10100,
    IDS_FW_CANCEL = 10101,
    IDS_FW_ESC = 10102,
    IDS_FW_NO_FILL = 10103,
    IDS_FW_NO_BORDER = 10104,
    IDS_FW_STANDARD = 10105,
    IDS_FW_COMMON = 10106,
    IDS_FW_GRAY = 10107,
    IDS_FW_OTHER = 10108,
    IDS_FW_ID = 10109,
    IDS_FW_BORDER_COLOR = 10110,
    IDS_FW_FILL_COLOR = 10111,
    IDS_FW_FONT_COLOR = 10112,
    IDS_FW_NO_ERROR = 10113,
    IDS_FW_UNDEFINED_STRINGS = 10114,
    IDS_FW_UNKNOWN_OBJECT = 10115,
    IDS_FW_DESIGNER = 10116,
    IDS_FW_CHECK_OVER = 10117,
    IDS_FW_FACE_NAME = 5006,
    IDS_FW_CONFIG_ERROR = 5003,
};
