/*
 * Maps a control's value to a thumb rectangle on a track, and a mouse point back to a value, for
 * sliders and scroll bars. thumbFor and valueAt share one room, the track length less the thumb,
 * so each undoes the other up to rounding. dragThumb joins them, turning each polled mouse
 * position, less the grip offset, into a value until the button comes up.
 */
#include "Indicator.h"

#include <algorithm>

#include "../Mouse.h"

namespace platform::controls {

Indicator::Indicator(const Control& c, short ends, short thumb)
    : horizontal_(c.bounds.right - c.bounds.left >= c.bounds.bottom - c.bounds.top), track_(c.bounds), thumb_(thumb) {
  if (horizontal_) {
    track_.left = short(track_.left + ends);
    track_.right = short(track_.right - ends);
  } else {
    track_.top = short(track_.top + ends);
    track_.bottom = short(track_.bottom - ends);
  }
}

Rect Indicator::thumbFor(const Control& c, SInt32 value) const {
  int room = (horizontal_ ? track_.right - track_.left : track_.bottom - track_.top) - thumb_;
  long long span = std::max<long long>(1, (long long)c.maximum - c.minimum);
  // With a track of 100 and a thumb of 11 the room is 89; over 0 to 100, value 50 gives 50 * 89 /
  // 100 = 44. A room of 0 or less keeps the thumb at the start.
  short offset = short(room <= 0 ? 0 : ((long long)std::clamp(value, c.minimum, c.maximum) - c.minimum) * room / span);
  Rect thumb = track_;
  if (horizontal_) {
    thumb.left = short(track_.left + offset);
    thumb.right = short(thumb.left + thumb_);
  } else {
    thumb.top = short(track_.top + offset);
    thumb.bottom = short(thumb.top + thumb_);
  }
  return thumb;
}

SInt32 Indicator::valueAt(const Control& c, Point where) const {
  int start = (horizontal_ ? track_.left : track_.top) + thumb_ / 2;
  int room = (horizontal_ ? track_.right - track_.left : track_.bottom - track_.top) - thumb_;
  if (room <= 0) return c.minimum;
  long long span = (long long)c.maximum - c.minimum;
  long long offset = std::clamp(along(where) - start, 0, room);
  // Adding room / 2 rounds to the nearest value instead of down.
  return SInt32(c.minimum + (offset * span + room / 2) / room);
}

ControlActionUPP actionFor(const Control& c, ControlActionUPP given) {
  return given && given != kControlActionProcAuto ? given : c.liveTracking;
}

void dragThumb(Control& c, const Indicator& indicator, Point start, ControlActionUPP action) {
  Rect thumb = indicator.thumbFor(c, c.value);
  // Where in the thumb it was taken, from its middle.
  Point middle = {short((thumb.top + thumb.bottom) / 2), short((thumb.left + thumb.right) / 2)};
  // A press outside the thumb uses no offset, so the thumb's middle jumps to the mouse.
  Point grip = PtInRect(start, &thumb) ? Point{short(start.v - middle.v), short(start.h - middle.h)} : Point{0, 0};
  auto follow = [&](Point mouse) {
    SInt32 value = indicator.valueAt(c, {short(mouse.v - grip.v), short(mouse.h - grip.h)});
    if (value == c.value) return;
    setValue(c, value);
    c.redraw();
    if (action) action(toRef(&c), kControlIndicatorPart);
  };
  follow(start);
  while (WaitMouseUp()) follow(mouseIn(c));
  follow(mouseIn(c));
}

}  // namespace platform::controls
