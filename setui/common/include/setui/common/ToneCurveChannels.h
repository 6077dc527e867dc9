// The curves a tone-curve graph is handed, one per colour channel, each
// with its status (whether and how it is drawn), pen colour and control
// points; each generation has its own points.
#pragma once

#include <array>

#include "MacTypes.h"
#include "QuickDraw.h"

namespace setui {

// The channels' pen colours.
inline constexpr RGBColor kToneCurveRed = {0xFFFF, 0, 0};
inline constexpr RGBColor kToneCurveGreen = {0, 0xC000, 0};
inline constexpr RGBColor kToneCurveBlue = {0, 0, 0xC000};

// The items of a tone-curve window's channel pop-up.
enum ChannelItem : SInt32 { kAllChannels = 1, kRedChannel, kGreenChannel, kBlueChannel };

template <typename Points>
struct ToneCurveChannel {
  UInt16 status;
  RGBColor colour;
  Points points;
};

template <typename Points>
struct ToneCurveChannels {
  using Channel = ToneCurveChannel<Points>;
  Channel red;
  Channel green;
  Channel blue;

  void SetStatuses(UInt16 redStatus, UInt16 greenStatus, UInt16 blueStatus) {
    red.status = redStatus;
    green.status = greenStatus;
    blue.status = blueStatus;
  }
  // Red, then blue, then green, which lies on top.
  std::array<const Channel*, 3> DrawingOrder() const { return {&red, &blue, &green}; }
};

}  // namespace setui
