// The older plug-ins' tone-curve graph ('Gmpa'): up to three curves of four
// control points each (display scale 0...4095) over a logarithmic input axis
// (16 to 4095, left to right) and a linear output axis, on a fixed grid made
// for a graph of 256 by 256 pixels, a small square on each control point.
#pragma once

#include <vector>

#include "DriverRecords.h"
#include "LPane.h"
#include "QuickDraw.h"
#include "setui/common/ToneCurveChannels.h"

namespace setui::older {

// A channel is drawn when its status (show flag) is 1.
inline constexpr UInt16 kChannelShown = 1;

using USR_GMT_RGB = ToneCurveChannels<camlink::tagDS_DEV_LUTPOINT>;

class CGammaTablePane : public LPane {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("Gmpa");

  // LPane's record, then the grid colour (red, green, blue u16).
  explicit CGammaTablePane(LStream* stream);

  // Takes the curves; the window refreshes the pane.
  virtual void SetUsrGmtData(const USR_GMT_RGB* curves);
  // Sets the channels' show flags and refreshes the pane.
  virtual void SetUsrGmtStatus(UInt16 red, UInt16 green, UInt16 blue);
  virtual USR_GMT_RGB* GetUsrGmtData() { return &mCurves; }

 protected:
  void DrawSelf() override;
  // Draws the curve and then its markers; leaves its heights per column.
  virtual void DrawSpline(const camlink::tagDS_DEV_LUTPOINT* points, const RGBColor* colour);
  virtual void DrawFrame();
  // The marker of a control point, on the curve drawn last.
  virtual void DrawPoint(const UInt16 (&point)[2]);
  virtual void DoDraw();

 private:
  // Entries of the curve's tables per pixel column (16 for 256 pixels).
  SInt32 SampleStep() const;

  SInt16 mHeightQuarter = 0;
  Rect mFrame{};
  // The curve drawn last: its height in pixels at each column of the graph.
  std::vector<UInt16> mColumns;
  RGBColor mGridColour{};
  USR_GMT_RGB mCurves{};
};

}  // namespace setui::older
