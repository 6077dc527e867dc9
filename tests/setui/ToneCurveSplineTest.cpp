// The tone-curve splines: the shared solver and evaluation on knots whose
// values are known, the newer curve (clamped, never falling, capped by the
// control points) and the older one with its logarithmic axis; degenerate
// points must give values in range without dividing by zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "setui/common/CubicSpline.h"
#include "setui/newer/ToneCurve.h"
#include "setui/older/ToneCurve.h"

namespace setuitest {
namespace {

using camlink::tagDS_DEV_LUTPOINT;
using camlink::tagLUTPOINT;

// Second derivatives and values of splines worked out by hand.
TEST(CubicSplineTest, SolvesAndEvaluatesKnownSplines) {
  // Each case gives the knots, the end slopes (kNaturalEnd leaves that end's second derivative at
  // zero, as the expected y2 of {0, -3, 0} shows), the second derivatives worked out by hand, and
  // one point to evaluate with its expected value. For natural ends over (0,0), (1,1), (2,0): at
  // 0.5 the chord gives 0.5, and the curvature term adds (0.125 - 0.5) * -3 / 6 = 0.1875, so
  // 0.6875.
  struct Case {
    const char* what;
    std::vector<float> x, y;
    float yp1, ypn;
    std::vector<float> y2;
    float at, value;
  };
  const Case cases[] = {
      {"a straight line", {0, 255}, {0, 255}, setui::kNaturalEnd, setui::kNaturalEnd, {0, 0}, 100, 100},
      {"natural ends over three knots",
       {0, 1, 2},
       {0, 1, 0},
       setui::kNaturalEnd,
       setui::kNaturalEnd,
       {0, -3, 0},
       0.5f,
       0.6875f},
      {"flat given ends: 3x^2 - 2x^3", {0, 1}, {0, 1}, 0, 0, {6, -6}, 0.25f, 0.15625f},
      {"one given end, one natural: 1.5x^2 - 0.5x^3", {0, 1}, {0, 1}, 0, setui::kNaturalEnd, {3, 0}, 0.5f, 0.3125f},
      {"the last piece continues past the last knot",
       {0, 1, 2},
       {0, 1, 0},
       setui::kNaturalEnd,
       setui::kNaturalEnd,
       {0, -3, 0},
       3,
       -1},
      {"the first piece continues before the first knot",
       {0, 1, 2},
       {0, 1, 0},
       setui::kNaturalEnd,
       setui::kNaturalEnd,
       {0, -3, 0},
       -1,
       -1},
  };
  // Each case checks three things: the solved second derivatives, the value at `at`, and that the
  // spline passes through every knot it was given.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> y2 = setui::spline(c.x, c.y, c.yp1, c.ypn);
    ASSERT_EQ(y2.size(), c.y2.size());
    for (std::size_t i = 0; i < y2.size(); ++i) EXPECT_NEAR(y2[i], c.y2[i], 1e-4f) << i;
    EXPECT_NEAR(setui::splint(c.x, c.y, y2, c.at), c.value, 1e-4f);
    for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(setui::splint(c.x, c.y, y2, c.x[i]), c.y[i], 1e-4f);
  }
}

// Knots that would divide by zero, or too few of them: no division by zero,
// finite values.
TEST(CubicSplineTest, DegenerateKnotsDivideByNothing) {
  // Degenerate cases. No knot evaluates to 0, a single knot gives its y everywhere, and y shorter
  // than x gives 0. Equal and falling x must still give a plain finite value.
  struct Case {
    const char* what;
    std::vector<float> x, y;
    float at, value;
  };
  const Case cases[] = {
      {"no knot", {}, {}, 5, 0},
      {"one knot", {3}, {7}, 100, 7},
      {"equal x", {0, 10, 10, 20}, {0, 5, 9, 20}, 10, 9},
      {"falling x", {20, 10, 0}, {0, 5, 9}, 10, 5},
      {"y shorter than x", {0, 10}, {0}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> y2 = setui::spline(c.x, c.y, setui::kNaturalEnd, setui::kNaturalEnd);
    // The solver must give all-zero second derivatives for every degenerate set. For no knot the
    // vector is empty, so this loop checks nothing.
    for (float v : y2) EXPECT_EQ(v, 0.0f);
    float value = setui::splint(c.x, c.y, y2, c.at);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, c.value);
  }
}

// Knots are added one by one, then Solve is called before At. (10, 7) repeats an x and (5, 1) goes
// back, so both are dropped. That leaves (0,0), (10,5) and (20,20), and the first of the equal-x
// pair gives the value at 10.
TEST(CubicSplineTest, KnotsThatDoNotRiseAreLeftOut) {
  setui::CubicSpline curve;
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {10, 5}, {10, 7}, {5, 1}, {20, 20}}) curve.AddKnot(x, y);
  curve.Solve();
  EXPECT_EQ(curve.KnotCount(), 3u);
  EXPECT_FLOAT_EQ(curve.At(10), 5);
  EXPECT_FLOAT_EQ(curve.At(20), 20);
}

// count keeps growing past kMaxCurvePoints, but only slots within it are written. Thirteen pairs
// therefore give a count of 13 with twelve points stored.
tagLUTPOINT Points(std::initializer_list<std::pair<UInt16, UInt16>> points) {
  tagLUTPOINT lut{};
  for (auto [x, y] : points) {
    if (lut.count < setui::newer::kMaxCurvePoints) {
      lut.point[lut.count][setui::newer::kPointX] = x;
      lut.point[lut.count][setui::newer::kPointY] = y;
    }
    ++lut.count;
  }
  return lut;
}

// Fills 255 values and requires GetSplineArray to report 1, which it does for a point set it can
// draw.
std::array<SInt32, 255> NewerCurve(const tagLUTPOINT& points) {
  std::array<SInt32, 255> values{};
  EXPECT_EQ(setui::newer::GetSplineArray(values, &points, 255), 1);
  return values;
}

// Whatever the points: values 0...254. Where x and y both rise, the values
// never fall, no value between two control points passes the second one's y,
// and none past the last control point passes its y. (A point lower than the
// one before caps the curve below what it reached: it may fall there.)
TEST(NewerToneCurveTest, ValuesStayInRangeRiseAndAreCappedByThePoints) {
  // ordered marks the sets whose x and y both rise, so the rise and cap checks below apply. Every
  // set must stay in 0...254, which includes y of 300 and 1000.
  struct Case {
    const char* what;
    tagLUTPOINT points;
    bool ordered;
  };
  const Case cases[] = {
      {"a line", Points({{0, 0}, {255, 255}}), true},
      {"a bend", Points({{0, 0}, {64, 100}, {192, 150}, {255, 255}}), true},
      {"overshooting both ways", Points({{0, 40}, {20, 0}, {60, 254}, {70, 250}, {255, 254}}), false},
      {"equal x", Points({{0, 0}, {100, 100}, {100, 200}, {255, 255}}), false},
      {"falling x", Points({{200, 100}, {100, 50}, {255, 255}}), false},
      {"y past the graph", Points({{0, 300}, {255, 1000}}), true},
      {"twelve points",
       Points({{0, 0},
               {20, 10},
               {40, 30},
               {60, 40},
               {80, 60},
               {100, 90},
               {120, 100},
               {140, 130},
               {160, 150},
               {180, 170},
               {200, 200},
               {250, 254}}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto values = NewerCurve(c.points);
    for (std::size_t j = 0; j < values.size(); ++j) {
      ASSERT_GE(values[j], 0) << j;
      ASSERT_LE(values[j], 254) << j;
    }
    if (!c.ordered) continue;
    for (std::size_t j = 1; j < values.size(); ++j) EXPECT_GE(values[j], values[j - 1]) << j;
    const auto& p = c.points.point;
    for (int k = 1; k < c.points.count; ++k) {
      // Between consecutive points, values from just after the first x up to the second x must not
      // pass the second point's y. In "a bend" that means 1...64 stay at most 100 and 65...192 at
      // most 150.
      for (std::size_t j = std::size_t(p[k - 1][0]) + 1; j <= p[k][0] && j < values.size(); ++j) {
        EXPECT_LE(values[j], SInt32(p[k][1])) << j;
      }
    }
    // Past the last x the values may not pass its y. For "twelve points" this covers 251...254
    // against 254; for a last x of 255 the range is empty.
    for (std::size_t j = std::size_t(p[c.points.count - 1][0]) + 1; j < values.size(); ++j) {
      EXPECT_LE(values[j], SInt32(p[c.points.count - 1][1])) << j;
    }
  }
}

// Two points on the diagonal must give the identity 0...254 exactly.
TEST(NewerToneCurveTest, KnownCurves) {
  auto line = NewerCurve(Points({{0, 0}, {255, 255}}));
  for (SInt32 i = 0; i < 255; ++i) EXPECT_EQ(line[std::size_t(i)], i);

  // The extrapolated line would pass 200: it is held at the last point's y.
  auto shortCurve = NewerCurve(Points({{0, 0}, {128, 200}}));
  // The value just below the last point still rises toward 200, so the cap applies only from x 128
  // on.
  EXPECT_LT(shortCurve[127], 200);
  for (std::size_t i = 128; i < 255; ++i) EXPECT_EQ(shortCurve[i], 200) << i;

  auto bent = NewerCurve(Points({{0, 0}, {64, 100}, {192, 150}, {255, 255}}));
  EXPECT_EQ(bent[64], 100);
  EXPECT_EQ(bent[65], 100);
  // Even one value past x 192 stays at or under 150, and the last value must then climb past it
  // toward 255.
  for (std::size_t i = 66; i <= 193; ++i) EXPECT_LE(bent[i], 150) << i;
  EXPECT_GT(bent[254], 150);
}

// In each of these cases GetSplineArray returns 0: no points, one point, a count past twelve, or
// no values requested. The -7 fill shows that nothing was written.
TEST(NewerToneCurveTest, PointSetsItCannotDrawLeaveTheValuesAlone) {
  struct Case {
    const char* what;
    bool nullPoints;
    tagLUTPOINT points;
    int max;
  };
  const Case cases[] = {
      {"no points", true, {}, 255},
      {"one point", false, Points({{0, 0}}), 255},
      {"a count past the twelve slots", false,
       Points({{0, 0},
               {1, 1},
               {2, 2},
               {3, 3},
               {4, 4},
               {5, 5},
               {6, 6},
               {7, 7},
               {8, 8},
               {9, 9},
               {10, 10},
               {11, 11},
               {12, 12}}),
       255},
      {"no values to give", false, Points({{0, 0}, {255, 255}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<SInt32, 255> values;
    values.fill(-7);
    EXPECT_EQ(setui::newer::GetSplineArray(values, c.nullPoints ? nullptr : &c.points, c.max), 0);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](SInt32 v) { return v == -7; }));
  }
}

tagDS_DEV_LUTPOINT OlderPoints(std::array<std::pair<UInt16, UInt16>, 4> points) {
  tagDS_DEV_LUTPOINT lut{};
  for (std::size_t i = 0; i < 4; ++i) {
    lut.point[i][setui::older::kPointX] = points[i].first;
    lut.point[i][setui::older::kPointY] = points[i].second;
  }
  return lut;
}

using CurveTable = std::array<UInt16, setui::older::kCurveSize>;

// The older function must return 0 here, unlike the newer one, which returns 1 for a curve it
// drew.
CurveTable OlderCurve(const tagDS_DEV_LUTPOINT& points) {
  CurveTable lut{};
  EXPECT_EQ(setui::older::GetSplineArray(points, lut), 0);
  return lut;
}

// Points on the diagonal must reproduce every input 0...4095 to within 1.
TEST(OlderToneCurveTest, PointsOnTheDiagonalGiveTheIdentity) {
  CurveTable lut = OlderCurve(OlderPoints({{{1024, 1024}, {2048, 2048}, {3072, 3072}, {4000, 4000}}}));
  for (int i = 0; i < 4096; ++i) EXPECT_NEAR(lut[std::size_t(i)], i, 1) << i;
}

// A steep rise into a flat top overshoots 4095 and falls below 0 after a
// dip: the table is cut at both ends, where the spline itself passes them.
TEST(OlderToneCurveTest, AnOvershootingCurveIsCutAtBothEnds) {
  // A reference spline is built over the four points with end knots (0,0) and (4095,4095).
  // Wherever it passes 4095 the table must read 4095, and wherever it drops below 0 the table must
  // read 0. The final check requires that both happen at least once.
  auto points = OlderPoints({{{100, 4000}, {200, 4095}, {300, 4095}, {3000, 10}}});
  setui::CubicSpline raw;
  raw.AddKnot(0, 0);
  for (const auto& p : points.point) raw.AddKnot(p[0], p[1]);
  raw.AddKnot(4095, 4095);
  raw.Solve();
  CurveTable lut = OlderCurve(points);
  bool above = false;
  bool below = false;
  for (int i = 0; i < 4096; ++i) {
    float v = raw.At(float(i));
    if (v > 4095) {
      above = true;
      EXPECT_EQ(lut[std::size_t(i)], 4095) << i;
    }
    if (v < 0) {
      below = true;
      EXPECT_EQ(lut[std::size_t(i)], 0) << i;
    }
  }
  EXPECT_TRUE(above && below);
}

// Points a file can bring: equal, falling, past 4095.
TEST(OlderToneCurveTest, PointsOutOfOrderOrRangeGiveValuesInRange) {
  // First set: x equal then falling, with a last point at 65535. Second: every x at 0. Third: x at
  // or past 4095. None of them may push a table entry past 4095.
  const tagDS_DEV_LUTPOINT cases[] = {
      OlderPoints({{{1000, 1000}, {1000, 3000}, {500, 10}, {65535, 65535}}}),
      OlderPoints({{{0, 0}, {0, 4095}, {0, 0}, {0, 4095}}}),
      OlderPoints({{{4095, 0}, {4096, 0}, {5000, 65535}, {65535, 0}}}),
  };
  for (const auto& points : cases) {
    CurveTable lut = OlderCurve(points);
    EXPECT_TRUE(std::all_of(lut.begin(), lut.end(), [](UInt16 v) { return v <= 4095; }));
  }
}

// Inputs up to 16 sit at position 0 and 4095 at 4095. Each doubling moves about 512 positions: 32
// → 511, 64 → 1023, 256 → 2047. Inputs past 4095 land past 4095 unclamped.
TEST(OlderToneCurveTest, InputsFindTheirPlaceOnTheLogarithmicAxis) {
  const std::pair<UInt16, int> cases[] = {{0, 0},      {15, 0},      {16, 0},  {32, 511},  {64, 1023},
                                          {256, 2047}, {4095, 4095}, {18, 86}, {62, 1000}, {625, 2706}};
  for (auto [input, position] : cases) EXPECT_EQ(setui::older::SplineToLogPos(input), position) << input;
  EXPECT_GT(setui::older::SplineToLogPos(65535), 4095);
}

// With an identity curve each entry shows the input sampled at that position: 16 at the start, 256
// at 2048, and never falling.
TEST(OlderToneCurveTest, TheLogarithmicTableSamplesInputsFrom16To4095) {
  CurveTable identity;
  for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = UInt16(i);
  CurveTable log{};
  setui::older::SplineToLogTbl(identity, log);
  EXPECT_EQ(log[0], 16);
  EXPECT_GE(log[4095], 4094);
  EXPECT_EQ(log[511], 31);  // 16 * 2 just below position 511.2...
  EXPECT_EQ(log[2048], 256);
  for (std::size_t i = 1; i < log.size(); ++i) EXPECT_GE(log[i], log[i - 1]) << i;
}

}  // namespace
}  // namespace setuitest
