#include "setui/older/GammaTablePane.h"

#include <algorithm>
#include <array>
#include <new>

#include "LStream.h"
#include "setui/older/ToneCurve.h"

namespace setui::older {
namespace {

// The grid's distances are made for a graph 256 pixels high and wide.
constexpr SInt16 kRowSpacing = 39;
constexpr int kRows = 6;
// Tenths of the decades ending at 62.5, 625 and 6250, truncated; the last
// of the first two decades drawn again in black.
constexpr UInt16 kGridInputs[] = {18,  25,  31,  37,  43,  50,  56,   62,   125,  187,  250,
                                  312, 375, 437, 500, 562, 625, 1250, 1875, 2500, 3125, 3750};
constexpr UInt16 kDecadeInputs[] = {62, 625};
constexpr RGBColor kBlack = {0, 0, 0};
constexpr SInt16 kMarkerSize = 5;

using CurveTable = std::array<UInt16, kCurveSize>;

}  // namespace

CGammaTablePane::CGammaTablePane(LStream* stream) : LPane(stream) {
  *stream >> mGridColour.red >> mGridColour.green >> mGridColour.blue;
}

void CGammaTablePane::SetUsrGmtData(const USR_GMT_RGB* curves) {
  if (curves != nullptr) mCurves = *curves;
}

void CGammaTablePane::SetUsrGmtStatus(UInt16 red, UInt16 green, UInt16 blue) {
  mCurves.SetStatuses(red, green, blue);
  Refresh();
}

void CGammaTablePane::DrawSelf() {
  if (!CalcPortFrameRect(mFrame)) return;
  DrawFrame();
  DoDraw();
}

void CGammaTablePane::DrawFrame() {
  mHeightQuarter = SInt16((mFrame.bottom - mFrame.top) / 4);
  RGBForeColor(&mGridColour);
  for (int k = 1; k <= kRows; ++k) {
    SInt16 y = SInt16(mFrame.bottom - kRowSpacing * k);
    MoveTo(SInt16(mFrame.right - 1), y);
    LineTo(mFrame.left, y);
  }
  auto verticalAt = [&](UInt16 input) {
    SInt16 x = SInt16(mFrame.left + (SplineToLogPos(input) >> 4) - 1);
    MoveTo(x, mFrame.top);
    LineTo(x, SInt16(mFrame.bottom - 1));
  };
  for (UInt16 input : kGridInputs) verticalAt(input);
  RGBForeColor(&kBlack);
  for (UInt16 input : kDecadeInputs) verticalAt(input);
  FrameRect(&mFrame);
}

void CGammaTablePane::DoDraw() {
  for (const auto* channel : mCurves.DrawingOrder()) {
    if (channel->status == kChannelShown) DrawSpline(&channel->points, &channel->colour);
  }
}

SInt32 CGammaTablePane::SampleStep() const {
  SInt32 columns = 4 * mHeightQuarter;
  return columns > 0 ? SInt32(kCurveSize) / columns : 0;
}

// Column i shows the logarithmic table at 15 + i * step (the last entry for
// i = 255 in a 256-pixel graph); a taller graph repeats the last entry.
void CGammaTablePane::DrawSpline(const camlink::tagDS_DEV_LUTPOINT* points, const RGBColor* colour) {
  const SInt32 step = SampleStep();
  if (points == nullptr || step == 0) return;
  CurveTable linear;
  CurveTable logarithmic;
  GetSplineArray(*points, linear);
  SplineToLogTbl(linear, logarithmic);
  const std::size_t columns = std::size_t(4 * mHeightQuarter);
  // A column array that cannot be had leaves this channel undrawn.
  try {
    mColumns.assign(columns, 0);
  } catch (const std::bad_alloc&) {
    mColumns.clear();
    return;
  }
  mColumns[0] = UInt16(logarithmic[0] / step);
  for (std::size_t i = 1; i < columns; ++i) {
    std::size_t entry = std::min(15 + i * std::size_t(step), kCurveSize - 1);
    mColumns[i] = UInt16(logarithmic[entry] / step);
  }
  RGBForeColor(colour);
  for (std::size_t i = 1; i < columns; ++i) {
    SInt16 h = SInt16(mFrame.left + SInt32(i));
    SInt16 v = SInt16(mFrame.bottom - mColumns[i] - 1);
    if (i == 1) {
      MoveTo(h, v);
    } else {
      LineTo(h, v);
    }
  }
  for (const auto& point : points->point) DrawPoint(point);
}

// At the point's input on the axis; its y is not used (the curve passes it).
void CGammaTablePane::DrawPoint(const UInt16 (&point)[2]) {
  const SInt32 step = SampleStep();
  if (step == 0 || mColumns.empty()) return;
  std::size_t column = std::min(std::size_t(SplineToLogPos(point[kPointX]) / step), mColumns.size() - 1);
  SInt16 top = SInt16(mFrame.bottom - mColumns[column] - 3);
  SInt16 left = SInt16(mFrame.left + SInt32(column) - 2);
  Rect marker = {top, left, SInt16(top + kMarkerSize), SInt16(left + kMarkerSize)};
  PaintRect(&marker);
}

}  // namespace setui::older
