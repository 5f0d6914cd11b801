// Font objects: faces per language, LOGFONT views, the blob round trip.
#include "standin_font.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "text_convert.h"

namespace qovi {
namespace designtime {

// The context is held by reference, so it must outlive the font, and the faces are moved in as
// given.
StandInFont::StandInFont(StandInContext &context, int number, std::vector<common::FontFace> faces)
    : m_context(context), m_number(number), m_faces(std::move(faces))
{
}

std::vector<common::FontFace> StandInFont::default_faces()
{
    // Both faces keep FontFace's own values for every field but language and family; logfont_of
    // later gives the 2052 face the GB2312 character set.
    common::FontFace english;
    english.language = 1033;
    english.family = "Arial";
    common::FontFace chinese;
    chinese.language = 2052;
    chinese.family = "\xE5\xAE\x8B\xE4\xBD\x93"; // 宋体
    return {english, chinese};
}

common::FontFace StandInFont::face_of(int language, const LOGFONT &font)
{
    common::FontFace face;
    face.language = language;
    // lfFaceName need not end in a zero, so wcsnlen reads at most LF_FACESIZE characters.
    face.family = utf8_of(std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)));
    // Both signs of lfHeight give the same size: -12 and 12 both store 12, and logfont_of always
    // writes it back negative, so a height of 12 returns as -12.
    face.pixel_size = std::abs(font.lfHeight);
    face.weight = font.lfWeight;
    face.italic = font.lfItalic != 0;
    face.underline = font.lfUnderline != 0;
    face.strike_out = font.lfStrikeOut != 0;
    return face;
}

LOGFONT StandInFont::logfont_of(const common::FontFace &face)
{
    LOGFONT font{};
    font.lfHeight = -face.pixel_size;
    font.lfWeight = face.weight;
    font.lfItalic = face.italic ? 1 : 0;
    font.lfUnderline = face.underline ? 1 : 0;
    font.lfStrikeOut = face.strike_out ? 1 : 0;
    // Only language 2052 gets GB2312_CHARSET; every other language, 1033 included, is left to
    // DEFAULT_CHARSET.
    font.lfCharSet = face.language == 2052 ? GB2312_CHARSET : DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring family = wide_of(face.family);
    // The last element is never written and stays zero from the LOGFONT{} start, so the name is
    // always terminated.
    wcsncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1); // a longer family is cut, as LOGFONT holds 31
    return font;
}

void StandInFont::note(const char *name, json::Array args, json::Value ret, json::Object out)
{
    // The font's number goes in front of the arguments, so each recorded call says which font it
    // came from.
    args.insert(args.begin(), json::Value(m_number));
    m_context.note(RecordedCall{std::string("IDesignFont::") + name, std::move(args), std::move(ret), std::move(out)});
}

BOOL StandInFont::Serialize(CByteArray &bytes, BOOL store, BOOL flag)
{
    BOOL ok = TRUE;
    if (store) {
        // A blob set through set_stored_blob is written as it is, whether or not it would read
        // back; otherwise the current faces are encoded.
        const std::vector<uint8_t> blob = m_stored_blob ? *m_stored_blob : common::write_font_blob(m_faces);
        bytes.SetSize(static_cast<INT_PTR>(blob.size()));
        if (!blob.empty())
            std::memcpy(bytes.GetData(), blob.data(), blob.size());
    } else {
        const BYTE *data = bytes.GetData();
        // Every incoming blob is kept before it is parsed, so loaded_blobs also lists the ones
        // that were rejected.
        m_loaded_blobs.emplace_back(data, data + bytes.GetSize());
        std::vector<common::FontFace> faces;
        ok = common::read_font_blob(bytes.GetData(), static_cast<size_t>(bytes.GetSize()), faces) ? TRUE : FALSE;
        // Faces are replaced only on a good read; a rejected blob leaves the previous faces in
        // place and makes the call answer FALSE.
        if (ok)
            m_faces = std::move(faces);
    }
    // The recorded size is the stored blob's length on a store and the incoming length on a load.
    note("Serialize", {store != FALSE, flag != FALSE}, ok != FALSE, {{"size", static_cast<double>(bytes.GetSize())}});
    return ok;
}

void StandInFont::SetLogFont(int language, const LOGFONT *font, int mode)
{
    // A null font changes no face, but the call is still recorded, with null as the face; mode is
    // only recorded.
    if (font) {
        // Language -1 applies the font to every face while each keeps its own language; a font
        // with no faces first gets one for the UI language.
        if (language == -1) {
            if (m_faces.empty())
                m_faces.push_back(face_of(m_context.ui_language(), *font));
            for (common::FontFace &face : m_faces)
                face = face_of(face.language, *font);
        } else {
            bool found = false;
            // Every face of the given language is replaced, duplicates included; a language with
            // none gets a new face at the end.
            for (common::FontFace &face : m_faces)
                if (face.language == language) {
                    face = face_of(language, *font);
                    found = true;
                }
            if (!found)
                m_faces.push_back(face_of(language, *font));
        }
    }
    json::Value face = nullptr;
    if (font)
        face = json::Object{{"face", utf8_of(std::wstring(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE)))},
                            {"height", static_cast<int>(font->lfHeight)},
                            {"weight", static_cast<int>(font->lfWeight)}};
    note("SetLogFont", {language, face, mode});
}

LOGFONT *StandInFont::GetLogFont()
{
    if (m_log_font_missing) {
        note("GetLogFont", {}, nullptr);
        return nullptr;
    }
    // The first face of the UI language wins, then the first face of any language, then a default
    // FontFace; with faces 1033 and 2052 and UI language 2052 the 2052 face is used.
    const common::FontFace *chosen = nullptr;
    for (const common::FontFace &face : m_faces)
        if (!chosen && face.language == m_context.ui_language())
            chosen = &face;
    if (!chosen && !m_faces.empty())
        chosen = &m_faces.front();
    m_current = chosen ? logfont_of(*chosen) : logfont_of(common::FontFace{});
    note("GetLogFont", {}, utf8_of(std::wstring(m_current.lfFaceName)));
    // The pointer is to a member that the next GetLogFont overwrites, so a caller holds the latest
    // face only until it calls again.
    return &m_current;
}

BOOL StandInFont::EditFont(int mode)
{
    // No font dialog in the stand-in: the font never changes.
    note("EditFont", {mode}, false);
    return FALSE;
}

void StandInFont::CopyFrom(IDesignFont *other)
{
    json::Value from = nullptr;
    if (auto *font = dynamic_cast<StandInFont *>(other)) {
        if (font != this)
            m_faces = font->m_faces;
        from = font->m_number;
    } else if (other) {
        // Another environment's font: take the face it shows.
        if (const LOGFONT *shown = other->GetLogFont())
            SetLogFont(-1, shown, 1);
        // A foreign font whose GetLogFont answers null leaves the faces unchanged; otherwise its
        // SetLogFont call is recorded before this CopyFrom.
        from = "foreign";
    }
    // A null other leaves from as null and changes nothing.
    note("CopyFrom", {from});
}

} // namespace designtime
} // namespace qovi
