// CCmdTarget: the message-map search.
#include "mfc_private.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP *CCmdTarget::GetThisMessageMap()
{
    // One terminating entry with a null handler and no base map, so the search ends at CCmdTarget.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP *CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// For messages other than WM_COMMAND and WM_NOTIFY, only the message number is compared. For those
// two, the code must also match and the id must lie in [nID, nLastID], both ends included.
bool Matches(const AFX_MSGMAP_ENTRY &entry, UINT message, UINT code, UINT id)
{
    if (entry.nMessage != message)
        return false;
    if (message != WM_COMMAND && message != WM_NOTIFY)
        return true;
    return entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

} // namespace

BOOL CCmdTarget::DispatchMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    // Searches the object's own map first, then each base map in turn until one has no base.
    for (const AFX_MSGMAP *map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY *entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (!Matches(*entry, message, code, id))
                continue;
            LRESULT answer = 0;
            // A handler that answers false does not end the search, so later entries and base maps
            // still get a chance.
            if (!entry->pfn(this, wParam, lParam, answer))
                continue;
            if (result != nullptr)
                *result = answer;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code)
{
    // The id goes into the low word of wParam and the code into the high word; no result is
    // wanted.
    return DispatchMessageMap(WM_COMMAND, static_cast<UINT>(code), id, MAKEWPARAM(id, code), 0, nullptr);
}
