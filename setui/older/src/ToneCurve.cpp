/*
 * Builds tone-curve lookup tables from control points with a cubic spline pinned at (0, 0) and
 * (kCurveTop, kCurveTop), clamping every entry into 0 to kCurveTop, and maps tables and values
 * onto a logarithmic axis for display.
 */
#include "setui/older/ToneCurve.h"

#include <algorithm>
#include <cmath>

#include "setui/common/CubicSpline.h"

namespace setui::older {
namespace {

// log10 of the ratio of the axis's ends, 4095 / 16.
double LogAxisSpan() {
  static const double span = std::log10(255.9375);
  return span;
}

}  // namespace

int GetSplineArray(const camlink::tagDS_DEV_LUTPOINT& points, std::span<UInt16, kCurveSize> lut) {
  CubicSpline curve;
  curve.AddKnot(0.0f, 0.0f);
  for (const auto& point : points.point) curve.AddKnot(point[kPointX], point[kPointY]);
  curve.AddKnot(kCurveTop, kCurveTop);
  curve.Solve();
  for (std::size_t i = 0; i < lut.size(); ++i) {
    lut[i] = UInt16(std::clamp(curve.At(float(i)), 0.0f, float(kCurveTop)));
  }
  return 0;
}

void SplineToLogTbl(std::span<const UInt16, kCurveSize> src, std::span<UInt16, kCurveSize> dst) {
  const double span = LogAxisSpan();
  for (std::size_t i = 0; i < dst.size(); ++i) {
    // Index i reads input kLogAxisStart times 10^(i·span/kCurveTop): i = 0 reads kLogAxisStart, i
    // = kCurveTop reads 255.9375 times that, and inputs past the table read its last entry.
    double input = kLogAxisStart * std::pow(10.0, double(i) * span / kCurveTop);
    dst[i] = src[std::min(std::size_t(input), kCurveSize - 1)];
  }
}

int SplineToLogPos(UInt16 v) {
  if (v < kLogAxisStart) return 0;
  // v = 4095 gives log10(255.9375) / span = 1, so the position is kCurveTop.
  return int(kCurveTop * std::log10(v * 0.0625) / LogAxisSpan());
}

}  // namespace setui::older
