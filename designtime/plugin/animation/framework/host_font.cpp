// SerializeHostFont: the environment's font objects in the property stream.
#include "host_font.h"

namespace {

// Frameworks before this one stored a plain LOGFONTA.
constexpr double kFirstBlobFramework = 3.06;

bool StoreFont(COwnerArchive &archive, IDesignFont &font, bool flag)
{
    CByteArray blob;
    font.Serialize(blob, TRUE, flag ? TRUE : FALSE);
    // The count is written whatever the flag says: the reader always expects
    // it, so a stream written with the flag clear reads back too.
    archive << static_cast<int>(blob.GetSize());
    return archive.WriteArray(blob);
}

bool LoadLegacyFont(COwnerArchive &archive, IDesignFont &font)
{
    if (archive.GetBufferSize() - archive.GetPosition() < 60)
        return false;
    LOGFONTW logFont{};
    archive >> logFont;
    font.SetLogFont(-1, &logFont, 1);
    return true;
}

bool LoadFont(COwnerArchive &archive, IDesignFont &font, bool flag)
{
    // The count comes from the stream: it sizes nothing until it is known to
    // fit the bytes that are left.
    int count = 0;
    if (!archive.ReadBlockCount(count))
        return false;
    CByteArray blob;
    blob.SetSize(count);
    archive.ReadArray(blob);
    font.Serialize(blob, FALSE, flag ? TRUE : FALSE);
    return true;
}

} // namespace

bool SerializeHostFont(COwnerArchive *archive, IDesignFont *font, double storedFrameworkVersion, bool flag)
{
    if (archive == nullptr || font == nullptr)
        return false;
    if (archive->IsStoring())
        return StoreFont(*archive, *font, flag);
    if (storedFrameworkVersion < kFirstBlobFramework && flag)
        return LoadLegacyFont(*archive, *font);
    return LoadFont(*archive, *font, flag);
}

bool SerializeObjectFont(const CDrawObjDll &owner, COwnerArchive *archive, IDesignFont *font)
{
    IQoviSet *qoviSet = owner.GetIQoviSet();
    const bool flag = qoviSet != nullptr && qoviSet->GetFontStreamFlag();
    return SerializeHostFont(archive, font, owner.GetDllVersion(), flag);
}

void CreateHostFonts(IQoviSet *qoviSet, std::initializer_list<IDesignFont **> fonts)
{
    if (qoviSet == nullptr)
        throw 1111;
    for (IDesignFont **font : fonts)
        *font = nullptr;
    for (IDesignFont **font : fonts) {
        qoviSet->CreateFontObj(font);
        if (*font == nullptr) {
            ReleaseHostFonts(qoviSet, fonts);
            throw 1111;
        }
    }
}

void ReleaseHostFonts(IQoviSet *qoviSet, std::initializer_list<IDesignFont **> fonts)
{
    for (IDesignFont **font : fonts) {
        if (*font != nullptr && qoviSet != nullptr)
            qoviSet->ReleaseFontObj(font);
        *font = nullptr;
    }
}
