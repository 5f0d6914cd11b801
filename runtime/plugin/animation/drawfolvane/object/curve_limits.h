#pragma once
// The most points any curve source delivers.
namespace XYPictureDomain {

inline constexpr int kMaxCurvePoints = 20480;

} // namespace XYPictureDomain
