// A test runtime plug-in (not a deliverable) that registers a plain drawing
// object over CDrawObj, so that qovi-panel can restore one from a base
// property stream and drive its animation connections.
//
// Class "PlainDrawObj" (id 0x7010), registration name "qovi_plain", with the
// version check of the runtime plug-ins. The object carries a text (object
// type 2, so the output and text-colour connections act on it) and paints,
// while visible and in the blink state "on": the fill in the brush colour
// when the fill is on, the border with the stored pen when the border is on,
// the text centred in the text colour, and a second rectangle, when the size
// connection made one, as a dotted outline.
#include <QPainter>
#include <string>

#include "common/checked_geometry.h"
#include "drawobj.h"
#include "plugin_entry.h"
#include "qovi_draw_pub_inter.h"
#include "qt_text.h"

namespace {

// The rectangle's pixels: right and bottom are one past its last ones, and
// may lie at the int limits.
QRect lastPixelAt(const CRect &r)
{
    using checked_geometry::clampToInt;
    using checked_geometry::diff;
    return QRect(QPoint(r.left, r.top), QPoint(clampToInt(diff(r.right, 1)), clampToInt(diff(r.bottom, 1))));
}

class PlainDrawObj : public CDrawObj {
public:
    class clazz_cPlainDrawObj : public rtti::clazz_c {
    public:
        rtti::object_c *new_instance() const override { return new PlainDrawObj(); } // owned by the host
        std::string get_name() const override { return "PlainDrawObj"; }
        int get_id() const override { return 0x7010; }
    };

    static const rtti::clazz_c &get_static_class()
    {
        static const clazz_cPlainDrawObj clazz;
        return clazz;
    }

    const rtti::clazz_c &get_class() const override { return get_static_class(); }
    void *cast(const rtti::clazz_c &clazz) const override
    {
        return &clazz == &get_static_class() ? const_cast<PlainDrawObj *>(this) : CDrawObj::cast(clazz);
    }

    int GetObjType() override { return 2; }
    void GetObjText(Kv::utils::String &text) override { text = m_text; }
    void SetObjText(Kv::utils::String text) override { m_text = text; }

    void Draw(QPainter *painter) override
    {
        if (!painter || SvrGetObjVisible() == 0 || SvrGetBlinkState() == 0)
            return;
        const QRect box = lastPixelAt(m_rect);
        if (m_bFill)
            painter->fillRect(box, QColor::fromRgb(m_logBrush.lbColor));
        if (m_bBorder) {
            QPen pen;
            QoviDrawPubInter::QoviCreatePenIndirect(pen, &m_logPen);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box);
        }
        if (!m_text.empty()) {
            painter->setPen(QColor::fromRgb(m_crText));
            painter->drawText(box, Qt::AlignCenter, fromAsciiText(m_text.c_str()));
        }
        if (m_pSizeRect) {
            painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(lastPixelAt(*m_pSizeRect));
        }
    }

private:
    Kv::utils::String m_text;
};

const plugin_entry::Parameters kParameters = {
    "qovi_plain", &PlainDrawObj::get_static_class, false, "__plugin_need_version is ", "PlainDrawObj", "1",
};

} // namespace

QOVI_PLUGIN_EXPORT int __plugin_init(char *name)
{
    return plugin_entry::init(kParameters, name);
}

QOVI_PLUGIN_EXPORT int __plugin_cleanup()
{
    return plugin_entry::cleanup(kParameters);
}

QOVI_PLUGIN_EXPORT const char *__plugin_version()
{
    return plugin_entry::version();
}

QOVI_PLUGIN_EXPORT const char *__plugin_need_version()
{
    return plugin_entry::needVersion(kParameters);
}
