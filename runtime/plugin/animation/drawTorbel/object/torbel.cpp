// Torbel: class glue, lifetime and the plain overrides.
#include "object/torbel.h"

#include "common/checked_geometry.h"
#include "script_host.h"

rtti::object_c *Torbel::clazz_cTorbel::new_instance() const
{
    return new Torbel(); // owned by the host
}

const rtti::clazz_c &Torbel::get_static_class()
{
    static const clazz_cTorbel clazz;
    return clazz;
}

Torbel::Torbel()
{
    m_imgFolder.load(QStringLiteral(":/file.png"));
    m_imgDocument.load(QStringLiteral(":/document.png"));
}

Torbel::~Torbel() = default;

const rtti::clazz_c &Torbel::get_class() const
{
    return get_static_class();
}

bool Torbel::instance_of(const rtti::clazz_c &clazz) const
{
    return cast(clazz) != nullptr;
}

// The chain skips CDrawObj: a component is not handed out as a plain drawing object.
void *Torbel::cast(const rtti::clazz_c &clazz) const
{
    if (&clazz == &get_static_class())
        return const_cast<Torbel *>(this);
    return draw_object_c::cast(clazz);
}

// Edges beyond the int range stop at its ends.
void Torbel::get_region(int &left, int &top, int &right, int &bottom)
{
    using checked_geometry::clampToInt;
    const int64_t grow = m_nBorderWidth / 2 + 1;
    left = clampToInt(checked_geometry::diff(m_rect.left, grow));
    top = clampToInt(checked_geometry::diff(m_rect.top, grow));
    right = clampToInt(checked_geometry::sum(m_rect.right, grow));
    bottom = clampToInt(checked_geometry::sum(m_rect.bottom, grow));
}

int Torbel::get_ani_flag()
{
    return 0x303;
}

// The file browser has no properties of its own. A null record is the base's
// to refuse.
int Torbel::SvrGetProp(void *record)
{
    if (record)
        static_cast<ScriptPropRecord *>(record)->handled = 0;
    return CDrawObj::SvrGetProp(record);
}

int Torbel::SvrSetProp(void *record)
{
    if (record)
        static_cast<ScriptPropRecord *>(record)->handled = 0;
    return CDrawObj::SvrSetProp(record);
}
