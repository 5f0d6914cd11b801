// Serialize: runs the object's stream code over an archive and moves the
// bytes between the archive and the environment's byte array.
#include "framework_private.h"

namespace {

void Store(CDrawObjDll& object, COwnerArchive& archive, CByteArray& bytes)
{
    archive.SetStoreMode(COwnerArchive::modeStore);
    object.Serialize(&archive);
    const int n = archive.GetPosition();
    // Only now, with every byte written, does the environment's array change.
    bytes.SetSize(n);
    archive.Flush();
    archive.Read(bytes.GetData(), n);
}

void Load(CDrawObjDll& object, COwnerArchive& archive, const CByteArray& bytes)
{
    archive.WriteArray(bytes);
    archive.Flush();
    archive.SetStoreMode(COwnerArchive::modeLoad);
    object.Serialize(&archive);
}

} // namespace

extern "C" BOOL Serialize(DrawObjDllRecord* record, CByteArray* bytes, BOOL store)
{
    CDrawObjDll* object = ObjectOf(record);
    if (object == nullptr) return FALSE;
    COwnerArchive archive(COwnerArchive::modeStore);
    archive.Flush();
    try {
        if (store)
            Store(*object, archive, *bytes);
        else
            Load(*object, archive, *bytes);
        return TRUE;
    } catch (...) {
        // SerializeException, allocation failures and the like.
        return FALSE;
    }
}
