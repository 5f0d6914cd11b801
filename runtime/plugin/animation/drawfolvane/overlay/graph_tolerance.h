#pragma once
// Below this, two plot coordinates of a drawing command count as one point
// and a determinant of its geometry as zero.
inline constexpr double kGraphTiny = 1e-15;
