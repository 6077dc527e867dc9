// What sliders and scroll bars share: an indicator (thumb) moving along a
// track, horizontal when the control is wider than high.
#pragma once

#include "../Control.h"

namespace platform::controls {

class Indicator {
 public:
  // `ends`: pixels at each end of the track the thumb cannot enter (the
  // scroll bar's arrows); `thumb`: the thumb's length along the track.
  Indicator(const Control& c, short ends, short thumb);

  bool horizontal() const { return horizontal_; }
  // The thumb when the control holds `value`.
  Rect thumbFor(const Control& c, SInt32 value) const;
  // The value whose thumb's middle lies nearest to `where`.
  SInt32 valueAt(const Control& c, Point where) const;
  // The room the thumb moves in.
  Rect track() const { return track_; }

 private:
  short along(Point p) const { return horizontal_ ? p.h : p.v; }

  bool horizontal_;
  Rect track_;
  short thumb_;
};

// Drags the thumb from `start`: the value follows the mouse (keeping the
// offset at which the thumb was taken), the control is redrawn and `action`
// (with kControlIndicatorPart) runs at each change, until the button comes up.
void dragThumb(Control& c, const Indicator& indicator, Point start, ControlActionUPP action);

// The procedure called during tracking: the caller's, or the control's own
// live-tracking procedure when the caller passed none or kControlActionProcAuto.
ControlActionUPP actionFor(const Control& c, ControlActionUPP given);

}  // namespace platform::controls
