// DrawDllName: construction with its defaults, the three fonts, Serialize.
#include "torbel_private.h"

#include "host_font.h"

DrawDllName::DrawDllName(IQoviSet *qoviSet) : CDrawObjDll(qoviSet)
{
    // The version a stream of this object leaves, not the base's -1.
    m_nStoredVersion = kTorbelObjectVersion;
    m_nFlag = 1;
    m_pQoviSet->GetMultiLangManager(&m_pLangName);
    m_pQoviSet->GetMultiLangManager(&m_pLangDate);
    m_pQoviSet->GetMultiLangManager(&m_pLangSize);
    CreateHostFonts(m_pQoviSet, {&m_pFontTitle, &m_pFontFile, &m_pFontIcon});
}

DrawDllName::~DrawDllName()
{
    ReleaseHostFonts(m_pQoviSet, {&m_pFontTitle, &m_pFontFile, &m_pFontIcon});
}

void DrawDllName::Serialize(COwnerArchive *archive)
{
    CDrawObjDll::Serialize(archive);
    SerializeData(archive);
}
