/*
 * A cubic spline through knots. spline solves a tridiagonal system for the second derivative at
 * each knot, and splint uses those values to interpolate at any x. CubicSpline collects knots in
 * strictly rising x and keeps their second derivatives in mY2 through Solve. An end slope above
 * 9.9e29 makes that end natural, with a zero second derivative.
 */
#include "setui/common/CubicSpline.h"

namespace setui {
namespace {

bool RisesStrictly(std::span<const float> x) {
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (!(x[i] > x[i - 1])) return false;
  }
  return true;
}

// For example, 1e30 passed as a slope asks for a natural end.
bool IsNatural(float slope) { return slope > 9.9e29f; }

}  // namespace

std::vector<float> spline(std::span<const float> x, std::span<const float> y, float yp1, float ypn) {
  const std::size_t n = x.size();
  std::vector<float> y2(n, 0.0f);
  // With fewer than two knots, a length mismatch or x not strictly rising, the result is all
  // zeros, so splint then interpolates in straight lines.
  if (n < 2 || y.size() != n || !RisesStrictly(x)) return y2;
  std::vector<float> u(n, 0.0f);
  if (!IsNatural(yp1)) {
    y2[0] = -0.5f;
    u[0] = (3.0f / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
  }
  // Forward sweep: y2 holds the elimination factors and u the right-hand sides.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    float p = sig * y2[i - 1] + 2.0f;
    y2[i] = (sig - 1.0f) / p;
    u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0f * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  float qn = 0.0f;
  float un = 0.0f;
  if (!IsNatural(ypn)) {
    qn = 0.5f;
    un = (3.0f / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
  }
  y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0f);
  // Back substitution from the last knot down to the first.
  for (std::size_t k = n - 1; k-- > 0;) y2[k] = y2[k] * y2[k + 1] + u[k];
  return y2;
}

float splint(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, float x) {
  const std::size_t n = xa.size();
  if (n == 0 || ya.size() != n || y2a.size() != n) return 0.0f;
  if (n == 1) return ya[0];
  std::size_t klo = 0;
  std::size_t khi = n - 1;
  // Binary search for the interval holding x; an x outside the knots uses the end interval and so
  // extrapolates.
  while (khi - klo > 1) {
    std::size_t k = (khi + klo) >> 1;
    if (xa[k] > x) {
      khi = k;
    } else {
      klo = k;
    }
  }
  float h = xa[khi] - xa[klo];
  // Equal xs, or a NaN, give no usable width, so the lower knot's y is returned.
  if (!(h > 0.0f)) return ya[klo];
  float a = (xa[khi] - x) / h;
  float b = (x - xa[klo]) / h;
  return a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0f;
}

void CubicSpline::AddKnot(float x, float y) {
  // A knot whose x is not above the last one is dropped, which keeps x strictly rising so that
  // spline accepts it.
  if (!mX.empty() && !(x > mX.back())) return;
  mX.push_back(x);
  mY.push_back(y);
}

void CubicSpline::Solve(float yp1, float ypn) { mY2 = spline(mX, mY, yp1, ypn); }

}  // namespace setui
