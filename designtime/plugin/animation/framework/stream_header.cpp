// The 20-byte header of every component property stream: framework version,
// environment version, object version; and the older two-double header.
#include "drawobjdll.h"

#include "framework_revision.h"

double CDrawObjDll::QueryHostVersion() const
{
    float major = 0.0f;
    float minor = 0.0f;
    if (m_pQoviSet != nullptr && m_pQoviSet->GetHostVersion(&major, &minor))
        return static_cast<double>(major) + static_cast<double>(minor) / 100.0;
    return -1.0;
}

void CDrawObjDll::Serialize(COwnerArchive *archive)
{
    if (archive->IsStoring()) {
        // An object read from a newer stream would lose that stream's fields.
        if (m_nStoredVersion > GetVersion())
            throw SerializeException{1};
        m_dFrameworkVersion = ThisFrameworkRevision().frameworkVersion;
        m_dHostVersion = QueryHostVersion();
        m_nStoredVersion = GetVersion();
        *archive << m_dFrameworkVersion << m_dHostVersion << m_nStoredVersion;
    } else {
        *archive >> m_dFrameworkVersion >> m_dHostVersion >> m_nStoredVersion;
        if (m_nStoredVersion > GetVersion())
            throw SerializeException{1};
    }
}

int CDrawObjDll::ExchangeVersion(double *outFrameworkVersion, double hostVersion)
{
    if (outFrameworkVersion != nullptr)
        *outFrameworkVersion = m_dFrameworkVersion;
    m_dHostVersion = hostVersion;
    return 1;
}

void CDrawObjDll::SerializeVersions(COwnerArchive *archive)
{
    if (archive->IsStoring()) {
        m_dFrameworkVersion = ThisFrameworkRevision().frameworkVersion;
        m_dHostVersion = QueryHostVersion();
        *archive << m_dFrameworkVersion << m_dHostVersion;
    } else {
        *archive >> m_dFrameworkVersion >> m_dHostVersion;
    }
}
