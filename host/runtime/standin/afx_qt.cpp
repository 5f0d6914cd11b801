// Out-of-line members of the MFC-compatible types on Qt.
#include "afx_qt.h"

#include <cstdarg>

#include "format_text.h"
#include "standin_internal.h"

// Formats into m_s through format_text_v, so results longer than kMaxFormattedBytes are cut and a
// null format leaves m_s empty.
void CString::Format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    m_s = qovi::standin::detail::format_text_v(format, args);
    va_end(args);
}

bool CString::deserialize(Kv::utils::IBuffer *source)
{
    return qovi::standin::detail::read_host_string(source, m_s);
}

CObject::~CObject() = default;
