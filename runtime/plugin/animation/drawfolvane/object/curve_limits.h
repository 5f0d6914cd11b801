#pragma once
// The most points any curve source delivers.
namespace XYPictureDomain {

inline constexpr int kMaxCurvePoints = 20480;

// True when a double lies within the range of float, the type the curves
// and ranges are kept in.
inline constexpr bool withinFloatRange(double v)
{
    constexpr double kFloatLimit = 3.4028234663852886e38; // FLT_MAX
    return v >= -kFloatLimit && v <= kFloatLimit;
}

} // namespace XYPictureDomain
