// The older plug-ins' tone curve on the display scale 0...4095: a natural
// cubic spline from (0, 0) through four control points to (4095, 4095), and
// the logarithmic input axis of its graph (inputs 16 to 4095, equally spaced
// in log10, over positions 0 to 4095).
#pragma once

#include <span>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace setui::older {

// The coordinates of a control point, point[i][kPointX] and [kPointY].
enum { kPointX, kPointY };

inline constexpr UInt16 kCurveTop = 4095;
inline constexpr std::size_t kCurveSize = 4096;
// The lowest input the logarithmic axis shows.
inline constexpr UInt16 kLogAxisStart = 16;

// lut[i] = the curve's output for input i, within 0...4095; answers 0. A
// control point whose x does not exceed the x of the knot before it (the
// start knot at 0 included) is left out of the spline.
int GetSplineArray(const camlink::tagDS_DEV_LUTPOINT& points, std::span<UInt16, kCurveSize> lut);

// dst[i] = src at the input shown at position i of the logarithmic axis.
void SplineToLogTbl(std::span<const UInt16, kCurveSize> src, std::span<UInt16, kCurveSize> dst);

// The position of input v on the logarithmic axis: 0 below 16, 4095 at
// 4095, beyond it for larger inputs.
int SplineToLogPos(UInt16 v);

}  // namespace setui::older
