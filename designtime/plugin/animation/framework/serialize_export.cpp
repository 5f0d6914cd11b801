// Serialize: runs the object's stream code over an archive and moves the
// bytes between the archive and the environment's byte array.
#include "framework_private.h"

namespace {

void Store(CDrawObjDll &object, COwnerArchive &archive, CByteArray &bytes)
{
    archive.SetStoreMode(COwnerArchive::modeStore);
    object.Serialize(&archive);
    const int n = archive.GetPosition();
    // Only now, with every byte written, does the environment's array change.
    bytes.SetSize(n);
    archive.Flush();
    archive.Read(bytes.GetData(), n);
}

void Load(CDrawObjDll &object, COwnerArchive &archive, const CByteArray &bytes)
{
    archive.WriteArray(bytes);
    archive.Flush();
    archive.SetStoreMode(COwnerArchive::modeLoad);
    object.Serialize(&archive);
}

// The object as it was before a load, kept as its own stream: a body that
// fails to load (a count the stream cannot hold) is read back from it, so the
// object keeps what it had. A stream header that is refused is not undone:
// the object then holds the newer version and refuses to be stored.
class LoadUndo {
public:
    explicit LoadUndo(CDrawObjDll &object) : m_object(object), m_state(object.GetVersionState())
    {
        try {
            COwnerArchive archive(COwnerArchive::modeStore);
            Store(object, archive, m_bytes);
            m_saved = true;
        } catch (...) {
            // An object that cannot be stored (loaded from a newer stream)
            // has nothing to go back to.
        }
        object.SetVersionState(m_state);
    }

    void Restore()
    {
        if (!m_saved)
            return;
        COwnerArchive archive(COwnerArchive::modeStore);
        Load(m_object, archive, m_bytes);
        m_object.SetVersionState(m_state);
    }

private:
    CDrawObjDll &m_object;
    const CDrawObjDll::VersionState m_state;
    CByteArray m_bytes;
    bool m_saved = false;
};

void LoadOrUndo(CDrawObjDll &object, COwnerArchive &archive, const CByteArray &bytes)
{
    LoadUndo undo(object);
    try {
        Load(object, archive, bytes);
    } catch (const SerializeException &) {
        throw;
    } catch (...) {
        undo.Restore();
        throw;
    }
}

} // namespace

extern "C" BOOL Serialize(DrawObjDllRecord *record, CByteArray *bytes, BOOL store)
{
    CDrawObjDll *object = ObjectOf(record);
    if (object == nullptr)
        return FALSE;
    COwnerArchive archive(COwnerArchive::modeStore);
    archive.Flush();
    try {
        if (store)
            Store(*object, archive, *bytes);
        else
            LoadOrUndo(*object, archive, *bytes);
        return TRUE;
    } catch (...) {
        // SerializeException, allocation failures and the like.
        return FALSE;
    }
}
