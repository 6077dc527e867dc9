/*
 * Plots red, green and blue tone curves from a USR_GMT_RGB record over a dashed grid that splits
 * the graph into four by four. The stream supplies the frame colour, and InitializeData resets the
 * curves and graph rectangle. SetUsrGmtData and SetUsrGmtStatus feed the pane, and DrawSelf draws
 * the grid and then each shown curve. Register decides whether a graph with every channel hidden
 * stays blank or still shows its frame.
 */
#include "setui/newer/GammaTablePane.h"

#include <array>

#include "LStream.h"
#include "URegistrar.h"
#include "setui/newer/ToneCurve.h"

namespace setui::newer {
namespace {

// The graph's inputs and outputs: 0...254.
constexpr int kGraphValues = 255;
// Dashes and gaps of the grid, in pixels.
constexpr SInt16 kDash = 5;

}  // namespace

// The frame colour is read as red, green, blue, after LPane has read its own data from the same
// stream.
CGammaTablePane::CGammaTablePane(LStream* stream, HiddenGraph hidden) : LPane(stream), mHidden(hidden) {
  *stream >> mFrameColour.red >> mFrameColour.green >> mFrameColour.blue;
}

void CGammaTablePane::Register(HiddenGraph hidden) {
  if (hidden == HiddenGraph::Blank) {
    URegistrar::RegisterClass(class_ID,
                              [](LStream* s) -> LStreamable* { return new CGammaTablePane(s, HiddenGraph::Blank); });
  } else {
    URegistrar::RegisterClass(
        class_ID, [](LStream* s) -> LStreamable* { return new CGammaTablePane(s, HiddenGraph::FrameOnly); });
  }
}

void CGammaTablePane::InitializeData() {
  mCurves = {};
  mGraph = kGraphFrame;
}

void CGammaTablePane::SetUsrGmtData(const USR_GMT_RGB* curves) {
  if (curves != nullptr) mCurves = *curves;
}

void CGammaTablePane::SetUsrGmtStatus(UInt16 red, UInt16 green, UInt16 blue) {
  mCurves.SetStatuses(red, green, blue);
  Refresh();
  // Drawn at once over what the old statuses drew: erased first, as the
  // update will do, so that no channel taken away lingers until then.
  Rect frame;
  if (FocusDraw() && CalcPortFrameRect(frame)) {
    EraseRect(&frame);
    DrawSelf();
  }
}

void CGammaTablePane::DrawSelf() {
  bool anyShown =
      mCurves.red.status != kCurveHidden || mCurves.green.status != kCurveHidden || mCurves.blue.status != kCurveHidden;
  // With all three channels hidden, a Blank pane draws nothing, while a FrameOnly pane still draws
  // the grid.
  if (mHidden == HiddenGraph::Blank && !anyShown) return;
  DrawFrame();
  DoDraw();
}

void CGammaTablePane::DrawFrame() {
  // Each step is a quarter of the graph, so three inner lines make four bands; for a graph 255
  // pixels high the step is 63.
  mVerticalStep = SInt16((mGraph.bottom - mGraph.top) / 4);
  mHorizontalStep = SInt16((mGraph.right - mGraph.left) / 4);
  RGBForeColor(&mFrameColour);
  const SInt16 right = SInt16(mGraph.right - 1);
  const SInt16 bottom = SInt16(mGraph.bottom - 1);
  for (SInt16 k = 1; k <= 3; ++k) {
    SInt16 y = SInt16(mGraph.bottom - k * mVerticalStep);
    MoveTo(right, y);
    // Dashes run leftwards from the right edge: with kDash 5 a line covers right to right-5, then
    // a gap runs to right-10, and so on while a whole dash and gap still fit; the final LineTo
    // closes the rest up to the left edge.
    for (SInt16 m = kDash; right - m - kDash >= mGraph.left; m += 2 * kDash) {
      LineTo(SInt16(right - m), y);
      MoveTo(SInt16(right - m - kDash), y);
    }
    LineTo(mGraph.left, y);
  }
  for (SInt16 k = 1; k <= 3; ++k) {
    SInt16 x = SInt16(mGraph.left + k * mHorizontalStep);
    MoveTo(x, mGraph.top);
    for (SInt16 m = kDash; bottom - mGraph.top - m - kDash >= 0; m += 2 * kDash) {
      LineTo(x, SInt16(mGraph.top + m));
      MoveTo(x, SInt16(mGraph.top + m + kDash));
    }
    LineTo(x, bottom);
  }
  FrameRect(&mGraph);
}

// Equal channels last, once, dark.
void CGammaTablePane::DoDraw() {
  for (const auto* channel : mCurves.DrawingOrder()) {
    if (channel->status == kCurveShown) DrawSpline(&channel->points, &channel->colour);
  }
  if (mCurves.red.status == kChannelsEqual) DrawSpline(&mCurves.red.points, &kEqualChannelsColour);
}

// From the bottom left corner up to the first value, then along the curve.
void CGammaTablePane::DrawSpline(const camlink::tagLUTPOINT* points, const RGBColor* colour) {
  std::array<SInt32, kGraphValues> values{};
  // A zero return from GetSplineArray means nothing is drawn for this curve.
  if (GetSplineArray(values, points, kGraphValues) == 0) return;
  RGBForeColor(colour);
  MoveTo(mGraph.left, mGraph.bottom);
  for (int i = 0; i < kGraphValues; ++i) {
    // Value i is plotted i pixels from the left and values[i] pixels above bottom - 1, the lowest
    // line inside the frame.
    LineTo(SInt16(mGraph.left + i), SInt16(mGraph.bottom - 1 - values[i]));
  }
}

}  // namespace setui::newer
