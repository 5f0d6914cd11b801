#pragma once
// Moving bytes in and out of an archive the way the Serialize export does.
#include "owner_archive.h"

#include <initializer_list>
#include <vector>

namespace fwtest {

using Bytes = std::vector<BYTE>;

// A loading archive over the given stream.
inline void LoadInto(COwnerArchive &archive, const Bytes &bytes)
{
    archive.Write(bytes.data(), static_cast<int>(bytes.size()));
    archive.Flush();
    archive.SetStoreMode(COwnerArchive::modeLoad);
}

// Everything written so far (the archive ends up loading, at offset 0).
inline Bytes StoredBytes(COwnerArchive &archive)
{
    const int n = archive.GetPosition();
    Bytes bytes(static_cast<size_t>(n));
    archive.Flush();
    archive.Read(bytes.data(), n);
    return bytes;
}

template <class Value>
Bytes Encode(const Value &value)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    archive << value;
    return StoredBytes(archive);
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Le32(int value)
{
    const auto u = static_cast<unsigned>(value);
    return {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
}

} // namespace fwtest
