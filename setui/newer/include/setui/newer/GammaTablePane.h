// The newer plug-ins' tone-curve graph ('Gmpa'): a 256 x 256 pixel graph at a
// fixed place of the tone-curve dialog, a dashed quarter grid and up to three
// curves, one per channel, or one dark curve when the channels are equal.
// It draws only what the dialog hands it and never talks to the camera.
#pragma once

#include "DriverRecords.h"
#include "LPane.h"
#include "QuickDraw.h"
#include "setui/common/ToneCurveChannels.h"

namespace setui::newer {

// Status of a channel entry.
inline constexpr UInt16 kCurveHidden = 0;
inline constexpr UInt16 kCurveShown = 1;
// Red entry only: the channels are equal and its points are drawn once, dark.
inline constexpr UInt16 kChannelsEqual = 10;

using USR_GMT_RGB = ToneCurveChannels<camlink::tagLUTPOINT>;

// setui_w12 leaves the pane untouched while every channel is hidden;
// setui_r230 always draws frame and grid.
enum class HiddenGraph { Blank, FrameOnly };

class CGammaTablePane : public LPane {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("Gmpa");
  // The graph's square, window-local: the dialog's layout puts the pane
  // around it.
  static constexpr Rect kGraphFrame = {132, 22, 388, 278};
  // The colour of the equal channels' one curve.
  static constexpr RGBColor kEqualChannelsColour = {0x00FF, 0x00FF, 0x00FF};

  // LPane's record, then the frame and grid colour (red, green, blue u16).
  CGammaTablePane(LStream* stream, HiddenGraph hidden);

  // Registers the class under its ID, drawing as the plug-in's model does.
  static void Register(HiddenGraph hidden);

  // No curves, and the graph at its place.
  void InitializeData();
  // Takes the curves; the dialog refreshes the pane.
  virtual void SetUsrGmtData(const USR_GMT_RGB* curves);
  // Sets the channels' statuses, then redraws at once.
  virtual void SetUsrGmtStatus(UInt16 red, UInt16 green, UInt16 blue);

 protected:
  void DrawSelf() override;
  virtual void DrawSpline(const camlink::tagLUTPOINT* points, const RGBColor* colour);
  virtual void DrawFrame();
  virtual void DoDraw();

 private:
  HiddenGraph mHidden;
  SInt16 mHorizontalStep = 0;
  SInt16 mVerticalStep = 0;
  Rect mGraph{};
  RGBColor mFrameColour{};
  USR_GMT_RGB mCurves{};
};

}  // namespace setui::newer
