// Kv::linguist: the font object, stored multi-language texts, the current language.
#include "kv_linguist.h"

#include "common/host_font_blob.h"
#include "common/host_multilang_text.h"
#include "common/le_bytes.h"
#include "kv_utils.h"
#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// Language at start-up and after reset_language; the control header names 1033 as English.
constexpr int kDefaultLanguage = 1033;

// A function-local static is initialised on first use, whatever the start-up order of files, and
// is shared by the setters, the font lookup and the text lookup.
int &current_language()
{
    static int language = kDefaultLanguage;
    return language;
}

// Windows weight (0..1000) to Qt's 0..99 scale; 0 is Windows' "don't care".
int qt_weight(int32_t windows_weight)
{
    if (windows_weight == 0)
        return QFont::Normal;
    // Each band includes its upper bound: 300 gives Light, 400 Normal, 500 DemiBold, 700 Bold, 701
    // and above Black; negative weights fall into Light.
    if (windows_weight <= 300)
        return QFont::Light;
    if (windows_weight <= 400)
        return QFont::Normal;
    if (windows_weight <= 600)
        return QFont::DemiBold;
    if (windows_weight <= 700)
        return QFont::Bold;
    return QFont::Black;
}

QFont qfont_of(const common::FontFace &face)
{
    // The explicit length means the family bytes need no terminating zero.
    QFont font(QString::fromUtf8(face.family.data(), static_cast<int>(face.family.size())));
    // QFont refuses sizes below 1 with a warning; such a face keeps the default size.
    if (face.pixel_size > 0)
        font.setPixelSize(face.pixel_size);
    font.setWeight(qt_weight(face.weight));
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    font.setStrikeOut(face.strike_out);
    return font;
}

} // namespace

namespace detail {
void reset_language()
{
    current_language() = kDefaultLanguage;
}
} // namespace detail

void set_language(int language)
{
    current_language() = language;
}
int language()
{
    return current_language();
}

} // namespace standin
} // namespace qovi

namespace Kv {
namespace linguist {

// Reads a 4-byte little-endian blob length, rejects a negative one or one longer than what remains
// before allocating, then parses the blob. Unlike the host string reader, a negative length
// answers false rather than throwing.
bool qovi_font_c::deserialize(Kv::utils::IBuffer *source)
{
    if (!source)
        return false;
    uint8_t count_bytes[4];
    if (!source->read(count_bytes, sizeof count_bytes))
        return false;
    const int32_t count = qovi::common::load_le_i32(count_bytes);
    if (count < 0 || count > source->length() - source->position())
        return false;
    std::vector<uint8_t> blob(static_cast<size_t>(count));
    if (count > 0 && !source->read(blob.data(), count))
        return false;
    std::vector<qovi::common::FontFace> faces;
    if (!qovi::common::read_font_blob(blob.data(), blob.size(), faces))
        return false;
    std::vector<Face> converted;
    for (const qovi::common::FontFace &face : faces)
        converted.push_back(Face{face.language, qovi::standin::qfont_of(face)});
    // Faces are replaced only after the whole blob parsed, so a failed read keeps the previous
    // faces.
    m_faces = std::move(converted);
    return true;
}

// The first face of the current language wins. Otherwise the first face is used, and a default
// QFont when there are none. Example: faces 2052 then 1033; language 1033 gives the second,
// language 1041 the first.
QFont qovi_font_c::get_current_lan_qfont() const
{
    const int language = qovi::standin::language();
    for (const Face &face : m_faces)
        if (face.language == language)
            return face.font;
    return m_faces.empty() ? QFont() : m_faces.front().font;
}

} // namespace linguist
} // namespace Kv

// Goes through UTF-8 both ways so that text_for_language works on bytes, picking the current
// language's part of the stored text.
QString __linguist_get_lan_string_from_serialize(const QString &stored)
{
    const QByteArray utf8 = stored.toUtf8();
    const std::string text = qovi::common::text_for_language(
        std::string(utf8.constData(), static_cast<size_t>(utf8.size())), qovi::standin::language());
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
