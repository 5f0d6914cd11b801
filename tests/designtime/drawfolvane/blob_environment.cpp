// The environment and font objects of the Folvane.ui tests.
#include "blob_environment.h"

#include <cstring>

namespace folvane_ui_test {

BOOL BlobFont::Serialize(CByteArray& bytes, BOOL store, BOOL flag)
{
    // The flag of every call is recorded, whether storing or loading.
    m_flags.push_back(flag);
    if (store) {
        // When storing, the faces are encoded as a blob and the byte array is resized to it. The
        // copy is skipped for an empty blob, since there is nothing to copy.
        const std::vector<uint8_t> blob = qovi::common::write_font_blob(m_faces);
        bytes.SetSize(static_cast<INT_PTR>(blob.size()));
        if (!blob.empty()) std::memcpy(bytes.GetData(), blob.data(), blob.size());
        return TRUE;
    }
    std::vector<qovi::common::FontFace> faces;
    // When loading, faces are replaced only if the blob parses. A refused blob bumps the counter
    // and leaves the earlier faces untouched.
    if (!qovi::common::read_font_blob(bytes.GetData(), static_cast<size_t>(bytes.GetSize()), faces)) {
        ++m_refusedLoads;
        return FALSE;
    }
    m_faces = std::move(faces);
    return TRUE;
}

BOOL BlobEnvironment::GetHostVersion(float* major, float* minor)
{
    // With m_hasHostVersion off, the call fails and leaves both out-parameters unwritten.
    if (!m_hasHostVersion) return FALSE;
    *major = m_major;
    *minor = m_minor;
    return TRUE;
}

// Answers fixed parts, whatever the version fields hold.
BOOL BlobEnvironment::GetHostVersionEx(int* a, int* b, int* c, int* d)
{
    *a = 3;
    *b = 3;
    *c = 2;
    *d = 5166;
    return TRUE;
}

BOOL BlobEnvironment::CreateFontObj(IDesignFont** font)
{
    // The counter is bumped before the test, so failed attempts count too. With
    // m_failingFontCreation = 2, the first call makes a font and the second returns FALSE. A value
    // of 0 never matches, because the first count is 1.
    if (++m_fontsCreated == m_failingFontCreation) {
        *font = nullptr;
        return FALSE;
    }
    // The environment keeps ownership, so the pointer handed out stays valid for the environment's
    // lifetime.
    m_fonts.push_back(std::make_unique<BlobFont>(m_newFontFaces));
    *font = m_fonts.back().get();
    return TRUE;
}

void BlobEnvironment::ReleaseFontObj(IDesignFont** font)
{
    // Release only counts and nulls the caller's pointer; the font object stays in m_fonts.
    ++m_fontsReleased;
    *font = nullptr;
}

BOOL BlobEnvironment::CreateMulLangUnit(IMulLangSetUnit** unit)
{
    *unit = nullptr;
    return FALSE;
}

BOOL BlobEnvironment::GetMultiLangManager(IMulLangManager** manager)
{
    *manager = nullptr;
    return FALSE;
}

} // namespace folvane_ui_test
