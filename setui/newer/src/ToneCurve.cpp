#include "setui/newer/ToneCurve.h"

#include <algorithm>

#include "setui/common/CubicSpline.h"

namespace setui::newer {
namespace {

// The curve never falls, and past each input j its value stays at or below
// the y of the first control point (from the second on) whose x is at least
// j; past the last control point that point's y caps it.
void CapByControlPoints(std::span<SInt32> dst, const camlink::tagLUTPOINT& points) {
  int n = points.count;
  int k = 1;
  for (std::size_t j = 0; j + 1 < dst.size(); ++j) {
    if (float(j) > float(points.point[k][kPointX]) && k < n - 1) ++k;
    dst[j + 1] = std::max(dst[j + 1], dst[j]);
    dst[j + 1] = std::min(dst[j + 1], SInt32(points.point[k][kPointY]));
  }
}

}  // namespace

int GetSplineArray(std::span<SInt32> dst, const camlink::tagLUTPOINT* points, int max) {
  if (points == nullptr || points->count < kMinCurvePoints || points->count > kMaxCurvePoints || max < 1) return 0;
  CubicSpline curve;
  for (int i = 0; i < points->count; ++i) curve.AddKnot(points->point[i][kPointX], points->point[i][kPointY]);
  curve.Solve();
  // Clamped while still a float, so that no value is too large to convert.
  const float highest = float(max - 1);
  for (std::size_t i = 0; i < dst.size(); ++i) {
    dst[i] = SInt32(std::clamp(curve.At(float(i)), 0.0f, highest));
  }
  CapByControlPoints(dst, *points);
  return 1;
}

}  // namespace setui::newer
