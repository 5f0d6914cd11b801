#pragma once
// The X series of trend data: 0, step, 2 * step, ..., summed in single
// precision as the panels do.
#include <cstddef>
#include <vector>

namespace XYPictureDomain {

inline std::vector<float> generatedX(size_t count, int step)
{
    std::vector<float> x;
    x.reserve(count);
    float value = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        x.push_back(value);
        value += static_cast<float>(step);
    }
    return x;
}

} // namespace XYPictureDomain
