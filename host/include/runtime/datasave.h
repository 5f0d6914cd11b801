#pragma once
// Host history of group objects: the stored records of a group's variables.
// Every call answers 0 on success, except DataSave_GetCount.
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "qovi_export.h"

// Value type codes of __tagQOVI_VARIANT::type.
enum : uint16_t {
    QOVI_VT_INT16 = 2,
    QOVI_VT_INT32 = 3,
    QOVI_VT_FLOAT = 4,
    QOVI_VT_DOUBLE = 5,
};

// One stored value: a 16-bit type word at byte 0, the value at byte 8.
struct __tagQOVI_VARIANT {
    uint16_t type;
    uint16_t reserved1;
    uint32_t reserved2;
    union {
        int16_t i16;
        int32_t i32;
        float f32;
        double f64;
    } value;
};

static_assert(sizeof(__tagQOVI_VARIANT) == 16, "__tagQOVI_VARIANT is 16 bytes");
static_assert(offsetof(__tagQOVI_VARIANT, value) == 8, "the value of __tagQOVI_VARIANT is at byte 8");

// Gets n values: whole records, each holding one value per opened name, in the
// order of the names. A non-zero answer stops the read.
typedef int (*DataSave_ReadCallback)(__tagQOVI_VARIANT *values, int n, void *user);

// Opens the records of `group` stamped within [start, end] (end -1: no upper
// bound) for the `count` variables `names`; *handle receives the cursor.
QOVI_HOST_API int DataSave_Open(void **handle, const char *group, const char *const *names, int count, time_t start,
                                time_t end, int flags);
// Number of records the cursor holds; negative for an unknown handle.
QOVI_HOST_API int DataSave_GetCount(void *handle);
// Delivers records first .. first + count - 1 to the callback, in batches.
QOVI_HOST_API int DataSave_Read(void *handle, int first, int count, DataSave_ReadCallback callback, void *user);
// Releases the cursor and nulls *handle.
QOVI_HOST_API int DataSave_Close(void **handle);
