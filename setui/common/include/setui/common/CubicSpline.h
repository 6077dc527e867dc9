// The cubic spline of the tone-curve graphs, in single precision: `spline`
// solves the second derivatives at the knots by a tridiagonal sweep, `splint`
// evaluates the spline between them by bisection. Knots are indexed from 0.
// CubicSpline keeps knots in step with them and leaves out knots whose x does
// not exceed the one before, so neither ever divides by zero.
#pragma once

#include <span>
#include <vector>

namespace setui {

// An end slope at or above this leaves that end natural (second derivative 0).
inline constexpr float kNaturalEnd = 1.0e30f;

// The second derivatives at the knots (x, y), with the given slopes at the
// first and last knot (kNaturalEnd: natural). x must rise strictly and y be
// as long; otherwise, and for fewer than two knots, all are 0 (the knots are
// then joined by straight pieces where they can be).
std::vector<float> spline(std::span<const float> x, std::span<const float> y, float yp1, float ypn);

// The spline's value at x; before the first and after the last knot the
// first or last piece continues. Between two knots with equal x the value is
// the first one's y; one knot gives its y, none 0.
float splint(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, float x);

class CubicSpline {
 public:
  // Knots in order of x; a knot whose x does not exceed the x of the last
  // knot kept is left out.
  void AddKnot(float x, float y);
  // Solves the spline through the knots added; call after the last.
  void Solve(float yp1 = kNaturalEnd, float ypn = kNaturalEnd);
  float At(float x) const { return splint(mX, mY, mY2, x); }
  std::size_t KnotCount() const { return mX.size(); }

 private:
  std::vector<float> mX;
  std::vector<float> mY;
  std::vector<float> mY2;
};

}  // namespace setui
