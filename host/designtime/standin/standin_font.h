#pragma once
// The environment's font object: one face per language, serialised as the
// host font blob (common/host_font_blob.h) that the runtime reads back.
#include <optional>
#include <vector>

#include "call_recorder.h"
#include "common/host_font_blob.h"
#include "design_font.h"

namespace qovi {
namespace designtime {

class StandInFont final : public IDesignFont {
public:
    // number: the font's number in the call record (creation order from 1).
    StandInFont(StandInContext &context, int number, std::vector<common::FontFace> faces = default_faces());

    BOOL Serialize(CByteArray &bytes, BOOL store, BOOL flag) override;
    void SetLogFont(int language, const LOGFONT *font, int mode) override;
    LOGFONT *GetLogFont() override;
    BOOL EditFont(int mode) override;
    void CopyFrom(IDesignFont *other) override;

    int number() const { return m_number; }
    const std::vector<common::FontFace> &faces() const { return m_faces; }
    void set_faces(std::vector<common::FontFace> faces) { m_faces = std::move(faces); }

    // Failure injection for tests: a store writes these bytes instead of the
    // faces' blob (nullopt: the faces' blob again); GetLogFont answers null.
    void set_stored_blob(std::optional<std::vector<uint8_t>> blob) { m_stored_blob = std::move(blob); }
    void set_log_font_missing(bool missing) { m_log_font_missing = missing; }
    // Every blob a load was handed, accepted or not, in order.
    const std::vector<std::vector<uint8_t>> &loaded_blobs() const { return m_loaded_blobs; }

    // A new font's faces: Arial for 1033 and 宋体 for 2052, 12 pixels, normal.
    static std::vector<common::FontFace> default_faces();
    static common::FontFace face_of(int language, const LOGFONT &font);
    static LOGFONT logfont_of(const common::FontFace &face);

private:
    void note(const char *name, json::Array args, json::Value ret = {}, json::Object out = {});

    StandInContext &m_context;
    int m_number;
    std::vector<common::FontFace> m_faces;
    LOGFONT m_current{};
    std::optional<std::vector<uint8_t>> m_stored_blob;
    bool m_log_font_missing = false;
    std::vector<std::vector<uint8_t>> m_loaded_blobs;
};

} // namespace designtime
} // namespace qovi
