#pragma once
// One curve of the free curve: its name, data source settings, pen and output
// variables. Every numeric source setting is text: a variable name or a
// decimal literal.
#include <QBrush>
#include <QPen>
#include <cstdint>

#include "kv_utils.h"

namespace XYPictureDomain {

// History of a group object.
struct _GROUP_OBJECT {
    Kv::utils::String m_strGroup;
    Kv::utils::String m_strXValue;
    Kv::utils::String m_strStep;
    Kv::utils::String m_strYValue;
    Kv::utils::String m_strStartTime;
    Kv::utils::String m_strEndTime{"-1"};
};

struct _CSV_FILE {
    Kv::utils::String m_strFilePath;
    Kv::utils::String m_strStartLine;
    Kv::utils::String m_strXColumn;
    Kv::utils::String m_strStep;
    Kv::utils::String m_strYColumn;
};

// CSV text held by a string variable.
struct _CSV_TABLE {
    int32_t m_nCsvSource = 0; // 0 read the file of _CSV_FILE, 1 the text of m_strVariable
    Kv::utils::String m_strVariable;
    Kv::utils::String m_strStartLine;
    Kv::utils::String m_strXColumn;
    Kv::utils::String m_strStep;
    Kv::utils::String m_strYColumn;
};

// Lists of numbers held by string variables.
struct _CSV_STRING {
    int32_t m_bXYSeparate = 0; // 1 separate X and Y strings, 0 one XY string
    Kv::utils::String m_strXYValue;
    Kv::utils::String m_strXValue;
    Kv::utils::String m_strStep;
    Kv::utils::String m_strYValue;
};

struct _CURVE_PROP {
    Kv::utils::String m_strName;
    int32_t m_bUse = 0;
    int32_t m_nSourceType = 0; // 0 group history, 1 CSV, 2 strings
    int32_t m_nMaxRows = 0;
    _GROUP_OBJECT m_group;
    _CSV_FILE m_csvFile;
    _CSV_TABLE m_csvTable;
    _CSV_STRING m_csvString;
    QPen m_pen{QBrush(Qt::black), 0}; // Qt 4's default pen: black, solid, width 0
    Kv::utils::String m_strOutputX;
    Kv::utils::String m_strOutputY;
    int32_t m_nOutputXId = -1; // -1: no output
    int32_t m_nOutputYId = -1;
};

} // namespace XYPictureDomain
