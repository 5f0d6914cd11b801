// CDrawObj operation log: the stored log text and its printing, directly or
// through the proxy that carries the log settings.
#include <QByteArray>
#include <QString>

#include "drawobj.h"
#include "kv_linguist.h"
#include "qt_text.h"

namespace {

// A stored multi-language text in the current language, as UTF-8.
QByteArray currentLanguageText(const char *stored)
{
    return __linguist_get_lan_string_from_serialize(fromAsciiText(stored)).toUtf8();
}

} // namespace

std::string CDrawObj::get_draw_object_log_info() const
{
    return currentLanguageText(m_strLogInfo.c_str()).toStdString();
}

void CDrawObj::SvrCommitOperationLog(qovi_gui_run_and_draw_obj_action::qovi_operation_log_action action)
{
    if (m_pProxy) {
        if (m_pProxy->get_draw_object_operation_log_on() == 0)
            return;
        const std::string info = m_pProxy->get_draw_object_log_info();
        __gui_operation_log_print(m_pProxy, action, currentLanguageText(info.c_str()).constData());
        return;
    }
    if (m_bOperationLog == 0)
        return;
    __gui_operation_log_print(this, action, currentLanguageText(m_strLogInfo.c_str()).constData());
}
