#pragma once
// The host's run-time type scheme. Every object the host handles derives from
// rtti::object_c; every class has one class object (an rtti::clazz_c) whose
// address is its identity. The inline defaults below are compiled into each
// plug-in, so each plug-in has its own class objects.
#include <string>

namespace rtti {

class object_c;

class clazz_c {
public:
    // Creates an instance owned by the caller; null for classes that cannot be created.
    virtual object_c *new_instance() const { return nullptr; }
    virtual std::string get_name() const = 0;
    virtual int get_id() const = 0;
    virtual ~clazz_c() = default;
};

class object_c {
public:
    class clazz_object_c : public clazz_c {
    public:
        std::string get_name() const override { return "object_c"; }
        int get_id() const override { return 0; }
    };

    static const clazz_c &get_static_class()
    {
        static const clazz_object_c clazz;
        return clazz;
    }

    virtual const clazz_c &get_class() const { return get_static_class(); }
    virtual bool instance_of(const clazz_c &clazz) const = 0;
    // The object itself when it is of the class `clazz` (compared by address), else null.
    virtual void *cast(const clazz_c &clazz) const = 0;
    virtual ~object_c() = default;
};

} // namespace rtti
