#pragma once
// Kv::linguist: the host font object and stored multi-language texts.
#include <QFont>
#include <QString>
#include <vector>

#include "qovi_export.h"

namespace Kv {
namespace utils {
class IBuffer;
}
namespace linguist {

// Font stored per language (format: host/common/host_font_blob.h).
class QOVI_HOST_API qovi_font_c {
public:
    // Reads an int32 byte count and the blob; false for a refused blob.
    bool deserialize(Kv::utils::IBuffer *source);
    // The face of the host's current language, else the first face, else a
    // default QFont.
    QFont get_current_lan_qfont() const;

    struct Face {
        int language; // 1033, 2052, ...
        QFont font;
    };
    const std::vector<Face> &faces() const { return m_faces; }
    std::vector<Face> &faces() { return m_faces; }

private:
    std::vector<Face> m_faces;
};

} // namespace linguist
} // namespace Kv

// Text of a stored multi-language text in the current language
// (format: host/common/host_multilang_text.h); a plain text comes back as it is.
QOVI_HOST_API QString __linguist_get_lan_string_from_serialize(const QString &stored);
