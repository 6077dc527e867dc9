// The newer plug-ins' tone curve: the graph values of up to twelve control
// points (coordinates 0...255), a natural cubic spline through them that
// never falls and never passes the y of the next control point.
#pragma once

#include <span>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace setui::newer {

// The most control points a curve holds, and the fewest it needs.
// The coordinates of a control point, point[i][kPointX] and [kPointY].
enum { kPointX, kPointY };

inline constexpr UInt16 kMaxCurvePoints = 12;
inline constexpr UInt16 kMinCurvePoints = 2;

// Fills dst[i] with the curve's value at input i, within 0...max - 1, and
// answers 1. Answers 0 and leaves dst alone when points is NULL, holds fewer
// than 2 or more than 12 points, or max is below 1. A point whose x does not
// exceed that of a point before it is left out of the spline.
int GetSplineArray(std::span<SInt32> dst, const camlink::tagLUTPOINT* points, int max);

}  // namespace setui::newer
