/*
 * Declares the abstract drawing object that the host drives through its virtual table. Run-time
 * type identity comes from one function-local class object with id 0x5000. cast answers this only
 * for the object_c or draw_object_c class objects, and instance_of is built on cast, so the two
 * always agree. Pure virtual members must be implemented by every drawing object. The others give
 * neutral defaults: 0, null, an empty text, or 1 for visible and enabled.
 */
#pragma once
// The host's drawable-object interface. The host drives every drawing object
// through this table only; its order is part of the plug-in interface.
#include <string>
#include <vector>

#include "rtti.h"

class QPainter;
class CEventDispatch;
namespace Kv {
namespace utils {
class IBuffer;
}
}
namespace Script {
class IHost;
}

class draw_object_c : public rtti::object_c {
public:
    class clazz_cdraw_object_c : public rtti::clazz_c {
    public:
        std::string get_name() const override { return "draw_object_c"; }
        int get_id() const override { return 0x5000; }
    };

    static const rtti::clazz_c &get_static_class()
    {
        // Built once, on the first call, and shared by every instance; its address, not its name
        // or id, is the class identity that cast compares.
        static const clazz_cdraw_object_c clazz;
        return clazz;
    }

    const rtti::clazz_c &get_class() const override { return get_static_class(); }
    bool instance_of(const rtti::clazz_c &clazz) const override { return cast(clazz) != nullptr; }
    void *cast(const rtti::clazz_c &clazz) const override
    {
        // An address comparison, so a class object with the same name from another plug-in does
        // not match.
        if (&clazz == &rtti::object_c::get_static_class() || &clazz == &get_static_class())
            return const_cast<draw_object_c *>(this);
        return nullptr;
    }

    virtual void Draw(QPainter *painter) = 0;
    virtual void get_region(int &left, int &top, int &right, int &bottom) = 0;
    virtual void set_region(int left, int top, int right, int bottom) = 0;
    virtual int get_ani_flag() = 0;
    // Non-zero when the object has to be drawn again.
    virtual int RunAndDrawObj(int code, int x, int y)
    {
        (void)code;
        (void)x;
        (void)y;
        return 0;
    }
    virtual void ChangeObjToCell(int x1, int y1, int x2, int y2) = 0;
    virtual void ChangeCellToObj(int x1, int y1, int x2, int y2) = 0;
    virtual std::vector<CEventDispatch *> *get_event_dispatch_array() { return nullptr; }
    virtual const char *get_draw_object_name() { return ""; }
    // The void* is a ScriptPropRecord for SvrGetProp and SvrSetProp, and a ScriptCallRecord for
    // SvrRunFunc.
    virtual int SvrGetProp(void *record) = 0;
    virtual int SvrSetProp(void *record) = 0;
    virtual int SvrRunFunc(void *record) = 0;
    virtual int get_access_right() = 0;
    virtual int get_draw_object_visible() { return 1; }
    virtual int deserialize(Kv::utils::IBuffer *source) = 0;
    virtual void set_draw_object_host(Script::IHost *host) { (void)host; }
    virtual Script::IHost *get_draw_object_host() const { return nullptr; }
    virtual int get_draw_object_operation_log_on() const { return 0; }
    virtual std::string get_draw_object_log_info() const { return std::string(); }
    virtual void set_proxy(draw_object_c *proxy) { (void)proxy; }
    virtual int get_draw_object_enabled() { return 1; }
};
