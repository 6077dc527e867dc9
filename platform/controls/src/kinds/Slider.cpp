// Sliders and scroll bars.
#include <algorithm>

#include "OSUtils.h"

#include "../Create.h"
#include "../Look.h"
#include "../Mouse.h"
#include "../TagData.h"
#include "Indicator.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

// Slider thumb length along the track; half of it insets the groove's ends.
constexpr short kSliderThumb = 11;
constexpr short kArrow = 16;  // a scroll bar's arrow boxes are square-ish
constexpr short kScrollThumb = 16;
constexpr UInt32 kRepeatDelay = 20;  // ticks held before arrows and pages repeat

Point middleOf(const Rect& r) { return {short((r.top + r.bottom) / 2), short((r.left + r.right) / 2)}; }

// What both kinds share: the indicator's place, the live-tracking procedure.
class IndicatorControl : public Behaviour {
 public:
  Point valuePoint(const Control& c, SInt32 value) const override { return middleOf(indicator(c).thumbFor(c, value)); }
  // Both kinds store the live-tracking procedure straight into the control, where actionFor and
  // step read it.
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag != kControlLiveTrackingProcTag) return errDataNotSupported;
    return copyIn(size, data, c.liveTracking);
  }
  OSErr getData(Control& c, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag != kControlLiveTrackingProcTag) return errDataNotSupported;
    return copyOut(c.liveTracking, room, buffer, size);
  }

 protected:
  // Built afresh from the bounds on each call, so a resize needs no bookkeeping.
  virtual Indicator indicator(const Control& c) const = 0;
};

class Slider : public IndicatorControl {
 public:
  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    Indicator bar = indicator(c);
    Rect track = bar.track();
    Point middle = middleOf(track);
    // A 4-pixel-thick groove across the track's middle, running between the thumb's two farthest
    // middles.
    Rect groove = bar.horizontal() ? Rect{short(middle.v - 2), short(track.left + kSliderThumb / 2),
                                          short(middle.v + 2), short(track.right - kSliderThumb / 2)}
                                   : Rect{short(track.top + kSliderThumb / 2), short(middle.h - 2),
                                          short(track.bottom - kSliderThumb / 2), short(middle.h + 2)};
    FrameRect(&groove);
    Rect thumb = bar.thumbFor(c, c.value);
    // Erased before framing so the groove doesn't show through the thumb.
    EraseRect(&thumb);
    FrameRect(&thumb);
    if (pressed(c)) {
      Rect inside = inset(thumb, 1, 1);
      PaintRect(&inside);
    }
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    Rect thumb = indicator(c).thumbFor(c, c.value);
    // Every point off the thumb reports a page part, but track treats any press as a drag.
    return PtInRect(where, &thumb) ? kControlIndicatorPart : kControlPageUpPart;
  }
  // A press anywhere takes the thumb there and drags it.
  ControlPartCode track(Control& c, Point start, ControlActionUPP action) override {
    HiliteControl(toRef(&c), kControlIndicatorPart);
    // dragThumb centres the thumb on a press outside it, so the slider jumps to the mouse.
    dragThumb(c, indicator(c), start, actionFor(c, action));
    HiliteControl(toRef(&c), kControlNoPart);
    return kControlIndicatorPart;
  }

 protected:
  Indicator indicator(const Control& c) const override { return Indicator(c, 0, kSliderThumb); }
};

class ScrollBar : public IndicatorControl {
 public:
  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    FrameRect(&c.bounds);
    Indicator bar = indicator(c);
    Rect track = bar.track();
    Pattern gray;
    // With an empty range, or when not responsive, the track is left blank and no thumb is drawn;
    // the arrows are drawn either way.
    if (c.responsive() && c.maximum > c.minimum) {
      Rect inside = inset(track, 1, 1);
      FillRect(&inside, GetQDGlobalsLightGray(&gray));
      Rect thumb = bar.thumbFor(c, c.value);
      EraseRect(&thumb);
      FrameRect(&thumb);
    }
    drawArrow(c, kControlUpButtonPart, bar.horizontal());
    drawArrow(c, kControlDownButtonPart, bar.horizontal());
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    Indicator bar = indicator(c);
    Rect up = arrowBox(c, kControlUpButtonPart, bar.horizontal());
    Rect down = arrowBox(c, kControlDownButtonPart, bar.horizontal());
    if (PtInRect(where, &up)) return kControlUpButtonPart;
    if (PtInRect(where, &down)) return kControlDownButtonPart;
    // Arrows are tested first and still hit with an empty range; anywhere else an empty range hits
    // nothing.
    if (c.maximum <= c.minimum) return kControlNoPart;
    Rect thumb = bar.thumbFor(c, c.value);
    if (PtInRect(where, &thumb)) return kControlIndicatorPart;
    bool before = bar.horizontal() ? where.h < thumb.left : where.v < thumb.top;
    return before ? kControlPageUpPart : kControlPageDownPart;
  }
  // The thumb is dragged; arrows and pages repeat while held, once a tick.
  ControlPartCode track(Control& c, Point start, ControlActionUPP action) override {
    ControlPartCode part = hitTest(c, start);
    if (part == kControlIndicatorPart) {
      dragThumb(c, indicator(c), start, actionFor(c, action));
      return part;
    }
    ControlRef ref = toRef(&c);
    HiliteControl(ref, part);
    // One step at the press; held longer, a step every tick.
    step(c, part, action);
    UInt32 repeatFrom = TickCount() + kRepeatDelay;
    while (WaitMouseUp()) {
      // Steps only while the mouse stays over the pressed part: paging stops once the thumb
      // reaches the mouse, since the point then hits the thumb.
      if (TickCount() >= repeatFrom && hitTest(c, mouseIn(c)) == part) step(c, part, action);
    }
    HiliteControl(ref, kControlNoPart);
    // Reports the part only if the button came up over it.
    return hitTest(c, mouseIn(c)) == part ? part : ControlPartCode(kControlNoPart);
  }

 protected:
  Indicator indicator(const Control& c) const override { return Indicator(c, kArrow, thumbLength(c)); }

 private:
  // The thumb grows with the share of the whole that shows (viewSize).
  static short thumbLength(const Control& c) {
    // The room matches the track, the long side less both arrows. Example: room 200, range 0 to
    // 300, viewSize 100 gives 200 * 100 / 400 = 50; the result stays between 16 and the room, or
    // is 16 when the room is smaller.
    int room = std::max(c.bounds.right - c.bounds.left, c.bounds.bottom - c.bounds.top) - 2 * kArrow;
    // With no view size the thumb keeps a fixed length.
    if (c.viewSize <= 0) return kScrollThumb;
    long long whole = (long long)c.maximum - c.minimum + c.viewSize;
    return short(std::clamp<long long>(room * (long long)c.viewSize / std::max<long long>(whole, 1), kScrollThumb,
                                       std::max(room, int(kScrollThumb))));
  }
  static Rect arrowBox(const Control& c, ControlPartCode part, bool horizontal) {
    Rect box = c.bounds;
    // The up part is the square at the left or top end, the down part the one at the right or
    // bottom.
    bool first = part == kControlUpButtonPart;
    if (horizontal) {
      first ? box.right = short(box.left + kArrow) : box.left = short(box.right - kArrow);
    } else {
      first ? box.bottom = short(box.top + kArrow) : box.top = short(box.bottom - kArrow);
    }
    return box;
  }
  static void drawArrow(const Control& c, ControlPartCode part, bool horizontal) {
    Rect box = arrowBox(c, part, horizontal);
    FrameRect(&box);
    Point m = middleOf(box);
    // Each row is 2 * row + 1 pixels across, placed row - 2 steps from the middle, so the
    // triangle's point faces the end its part moves toward.
    int direction = part == kControlUpButtonPart ? -1 : 1;
    for (short row = 0; row < 4; ++row) {
      short at = short(direction * (row - 2));
      if (horizontal) {
        MoveTo(short(m.h - at), short(m.v - row));
        LineTo(short(m.h - at), short(m.v + row));
      } else {
        MoveTo(short(m.h - row), short(m.v - at));
        LineTo(short(m.h + row), short(m.v - at));
      }
    }
    // Only the held arrow is inverted.
    if (pressed(c) && c.hilite == part) InvertRect(&box);
  }
  // One repeat of a held arrow or page: the caller's action steps; without
  // one, the scroll bar steps itself and tells its live-tracking procedure.
  static void step(Control& c, ControlPartCode part, ControlActionUPP action) {
    // A caller's own action does the stepping, and the value isn't changed here then.
    if (action && action != kControlActionProcAuto) {
      action(toRef(&c), part);
      return;
    }
    // Without a view size a page is a tenth of the range, at least 1: a range of 0 to 250 pages by
    // 25.
    SInt32 page = c.viewSize > 0 ? c.viewSize : std::max<SInt32>(1, (c.maximum - c.minimum) / 10);
    SInt32 by = part == kControlUpButtonPart     ? -1
                : part == kControlDownButtonPart ? 1
                : part == kControlPageUpPart     ? -page
                                                 : page;
    setValue(c, c.value + by);
    c.redraw();
    // The live-tracking procedure hears of each step only when the caller gave no action of its
    // own.
    if (c.liveTracking) c.liveTracking(toRef(&c), part);
  }
};

}  // namespace

std::unique_ptr<Behaviour> slider() { return std::make_unique<Slider>(); }
std::unique_ptr<Behaviour> scrollBar() { return std::make_unique<ScrollBar>(); }

}  // namespace platform::controls

using namespace platform::controls;

OSStatus CreateSliderControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum, SInt32 maximum,
                             ControlSliderOrientation, UInt16, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                             ControlRef* outControl) {
  OSStatus status = create(window, boundsRect, kControlSliderProc, nullptr, value, minimum, maximum, outControl);
  // The procedure is kept only when live tracking is asked for; orientation and tick count are not
  // used.
  if (status == noErr && liveTracking) toControl(*outControl)->liveTracking = liveTrackingProc;
  return status;
}

OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum, SInt32 maximum,
                                SInt32 viewSize, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl) {
  OSStatus status = create(window, boundsRect, scrollBarProc, nullptr, value, minimum, maximum, outControl);
  if (status != noErr) return status;
  Control* c = toControl(*outControl);
  // A negative view size counts as none, giving the fixed thumb; the redraw shows the thumb length
  // it sets.
  c->viewSize = std::max<SInt32>(viewSize, 0);
  if (liveTracking) c->liveTracking = liveTrackingProc;
  c->redraw();
  return noErr;
}
