#pragma once
// Shared by the layer's sources only.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "afxwin.h"

#include <cstdarg>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>

namespace qovi_mfc {

// Handle-to-wrapper map of one wrapper family. Permanent entries belong to
// the wrappers that attached their handles; temporaries are owned here and
// lose their handle (so they destroy nothing) before they are deleted.
template <class Object, class Handle, Handle Object::*HandleMember>
class HandleMap {
public:
    Object *Permanent(Handle handle) const
    {
        const auto it = m_permanent.find(handle);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    Object *Temporary(Handle handle) const
    {
        const auto it = m_temporary.find(handle);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    bool IsPermanent(Handle handle) const { return m_permanent.count(handle) != 0; }
    void SetPermanent(Handle handle, Object *object) { m_permanent[handle] = object; }
    // Only the wrapper that holds the entry may remove it.
    void RemovePermanent(Handle handle, const Object *object)
    {
        const auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }
    Object *AddTemporary(Handle handle, std::unique_ptr<Object> object)
    {
        object.get()->*HandleMember = handle;
        auto &slot = m_temporary[handle];
        Release(slot);
        slot = std::move(object);
        return slot.get();
    }
    void DeleteTemporaries()
    {
        for (auto &entry : m_temporary)
            Release(entry.second);
        m_temporary.clear();
    }

private:
    static void Release(std::unique_ptr<Object> &object)
    {
        if (object)
            object.get()->*HandleMember = nullptr;
        object.reset();
    }

    std::unordered_map<Handle, Object *> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

// The map lives until the process ends and is never destroyed, so that
// wrappers destroyed during static destruction can still detach.
template <class Map>
Map &LeakedInstance()
{
    static Map *map = new Map;
    return *map;
}

// printf formatting with the Microsoft C runtime's wide rules (%s wide).
// An invalid format or a null format gives false and an empty result.
bool FormatWide(const wchar_t *format, va_list args, std::wstring &out);

std::wstring MultiByteToWide(const char *bytes, int count, UINT codePage);
std::string WideToMultiByte(const wchar_t *text, int count, UINT codePage);

// Runs `create` with the CWnd set to take the first window it makes: that
// window is attached and routed through AfxWndProc before its first message.
HWND CreateThrough(CWnd *wnd, const std::function<HWND()> &create);

// Registers the common-control classes (tab, spin) once.
void EnsureCommonControls();

// Tells the user (a message box) and fails the exchange.
[[noreturn]] void FailWithMessage(CDataExchange *dx, const CString &message);

} // namespace qovi_mfc
