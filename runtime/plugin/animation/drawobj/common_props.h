#pragma once
// The numbers of the properties every component has, as the host's
// SvrGetProp and SvrSetProp records carry them.
#include <cstdint>

enum CommonPropId : uint32_t {
    kPropName = 0,
    kPropLeft = 1,
    kPropTop = 2,
    kPropWidth = 3,
    kPropHeight = 4,
    kPropZero = 5, // reads 0, takes any value
    kPropVisible = 6,
};
