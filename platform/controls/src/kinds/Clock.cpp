// Clock controls: a time (hours, minutes, seconds) or a date (month, day,
// year) whose fields the keyboard edits, or that follows the time.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../Create.h"
#include "../Look.h"
#include "../TagData.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

// Character codes for the keys `key` handles besides digits.
enum : unsigned char {
  kLeftArrow = 28,
  kRightArrow = 29,
  kUpArrow = 30,
  kDownArrow = 31,
  kTab = 9,
};

// One editable part of the clock. It holds a pointer to its slot in the date and its lowest and
// highest values, both included. `digits` is the padded width used for drawing and the wrap used
// when typing.
struct Field {
  SInt16 LongDateFields::*value;
  SInt16 lowest;
  SInt16 highest;
  int digits;
};

constexpr Field kHour{&LongDateFields::hour, 0, 23, 2};
constexpr Field kMinute{&LongDateFields::minute, 0, 59, 2};
constexpr Field kSecond{&LongDateFields::second, 0, 59, 2};
constexpr Field kMonth{&LongDateFields::month, 1, 12, 2};
constexpr Field kDay{&LongDateFields::day, 1, 31, 2};
constexpr Field kYear{&LongDateFields::year, 1904, 2040, 4};

// The date as seconds and back, which also fixes a day past the month's end
// and the day of the week.
void normalise(LongDateRec& date) {
  // Runs the fields through the seconds form and back, so a day past the month's end is corrected
  // and the day of the week is recomputed. The day is capped at 31 first, and every other field of
  // the record is reset to zero.
  DateTimeRec d{date.ld.year, date.ld.month, date.ld.day, date.ld.hour, date.ld.minute, date.ld.second, 0};
  d.day = std::min<SInt16>(d.day, 31);
  UInt32 seconds = 0;
  DateToSeconds(&d, &seconds);
  SecondsToDate(seconds, &d);
  date = LongDateRec{};
  date.ld = {0, d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek, 0, 0, 0, 0, 0, 0};
}

// The current time in the same layout `normalise` produces.
LongDateRec now() {
  DateTimeRec d;
  GetTime(&d);
  LongDateRec date{};
  date.ld = {0, d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek, 0, 0, 0, 0, 0, 0};
  return date;
}

// Holds an edited date in `date_`. While animating it shows the current time instead and ignores
// keys and focus. `field_` is the field being edited and `typed_` holds the digits typed into it
// so far.
class Clock : public Behaviour {
 public:
  Clock(std::vector<Field> fields, char separator) : fields_(std::move(fields)), separator_(separator) {}

  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    FrameRect(&c.bounds);
    LongDateRec date = shown();
    short x = short(c.bounds.left + 4);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) x = drawText(std::string(1, separator_), x, c);
      char text[8];
      // Pads to the field's width, so minute 5 shows as "05". The 8-byte buffer holds the
      // four-digit year.
      std::snprintf(text, sizeof(text), "%0*d", fields_[i].digits, int(date.ld.*fields_[i].value));
      short start = x;
      x = drawText(text, x, c);
      // Only the field being edited is inverted, and only while the clock has focus.
      if (focused_ && int(i) == field_) {
        Rect mark = {short(c.bounds.top + 2), start, short(c.bounds.bottom - 2), x};
        InvertRect(&mark);
      }
    }
  }
  ControlPartCode hitTest(Control&, Point) override { return kControlClockPart; }
  bool takesFocus(const Control& c) const override { return !animating_ && c.responsive(); }
  void focusChanged(Control& c, bool focused, bool) override {
    focused_ = focused;
    // Gaining or losing focus discards any partly typed digits.
    typed_ = 0;
    c.redraw();
  }
  ControlPartCode key(Control& c, SInt16, SInt16 charCode, EventModifiers modifiers) override {
    if (!focused_ || animating_ || !c.responsive()) return kControlNoPart;
    auto key = static_cast<unsigned char>(charCode);
    const Field& f = fields_[std::size_t(field_)];
    SInt16& value = date_.ld.*f.value;
    if (key == kUpArrow || key == kDownArrow) {
      int span = f.highest - f.lowest + 1;
      // Wraps within the field's range. For month, up from 12 gives (12-1+1)%12 = 0, that is 1.
      // Down from 1 gives ((0-1)%12+12)%12 = 11, that is 12.
      value = SInt16(f.lowest + ((value - f.lowest + (key == kUpArrow ? 1 : -1)) % span + span) % span);
      typed_ = 0;
    } else if (key == kLeftArrow || key == kRightArrow || key == kTab) {
      int step = key == kLeftArrow || (key == kTab && (modifiers & shiftKey)) ? -1 : 1;
      int next = field_ + step;
      // Moving before the first field or past the last returns no part and leaves the field as it
      // is, so the key is not consumed.
      if (next < 0 || next >= int(fields_.size())) return kControlNoPart;  // Tab leaves the clock
      field_ = next;
      typed_ = 0;
    } else if (key >= '0' && key <= '9') {
      // Digits fill the field from the right, as on a calculator.
      int limit = f.digits == 4 ? 10000 : 100;
      // Keeps only the last two or four digits typed. For minutes, typing 1, 5, 7 gives 1, 15, 57.
      int typed = (typed_ * 10 + (key - '0')) % limit;
      typed_ = typed;
      // A value out of range is kept in `typed_` but not stored. For hours, typing 3 then 5 leaves
      // 3, because 35 is too large.
      if (typed >= f.lowest && typed <= f.highest) value = SInt16(typed);
    } else {
      return kControlNoPart;
    }
    // Every handled key normalises the date, so an edit that leaves the day past the month's end
    // is corrected at once.
    normalise(date_);
    c.redraw();
    return kControlClockPart;
  }
  void idle(Control& c) override {
    if (!animating_) return;
    LongDateRec current = now();
    // Redraws only when the second or minute differs from what was last drawn. `shown()` updates
    // that record on each draw.
    if (current.ld.second == lastShown_.ld.second && current.ld.minute == lastShown_.ld.minute) return;
    c.redraw();
  }
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag == kControlClockAnimatingTag) return setFlag(c, size, data, animating_);
    if (tag != kControlClockLongDateTag) return errDataNotSupported;
    // The data must be exactly one LongDateRec. A bad size leaves the date as it was.
    OSErr status = copyIn(size, data, date_);
    if (status != noErr) return status;
    normalise(date_);
    c.redraw();
    return noErr;
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    // While animating this reports the current time, not the stored date.
    if (tag == kControlClockLongDateTag) return copyOut(shown(), room, buffer, size);
    if (tag == kControlClockAnimatingTag) return copyOut(Boolean(animating_), room, buffer, size);
    return errDataNotSupported;
  }

 private:
  LongDateRec shown() {
    // Each call while animating refreshes `lastShown_`, which `idle` compares against.
    if (animating_) lastShown_ = now();
    return animating_ ? lastShown_ : date_;
  }
  static short drawText(const std::string& text, short x, const Control& c) {
    MoveTo(x, baselineIn(c.bounds));
    DrawText(text.data(), 0, short(text.size()));
    return short(x + TextWidth(text.data(), 0, short(text.size())));
  }

  std::vector<Field> fields_;
  char separator_;
  LongDateRec date_ = now();
  LongDateRec lastShown_{};
  bool animating_ = false;
  bool focused_ = false;
  int field_ = 0;
  int typed_ = 0;
};

}  // namespace

// Any procID other than the two time variants gives the month/day/year layout.
std::unique_ptr<Behaviour> clock(Control&, SInt16 procID) {
  switch (procID) {
    case kControlClockTimeProc:
      return std::make_unique<Clock>(std::vector<Field>{kHour, kMinute}, ':');
    case kControlClockTimeSecondsProc:
      return std::make_unique<Clock>(std::vector<Field>{kHour, kMinute, kSecond}, ':');
    default:
      return std::make_unique<Clock>(std::vector<Field>{kMonth, kDay, kYear}, '/');
  }
}

}  // namespace platform::controls

using namespace platform::controls;

OSStatus CreateClockControl(WindowRef window, const Rect* boundsRect, ControlClockType clockType,
                            ControlClockFlags clockFlags, ControlRef* outControl) {
  // Any clock type other than the two time types creates a date clock.
  SInt16 procID = clockType == kControlClockTypeHourMinute         ? kControlClockTimeProc
                  : clockType == kControlClockTypeHourMinuteSecond ? kControlClockTimeSecondsProc
                                                                   : kControlClockDateProc;
  OSStatus status = create(window, boundsRect, procID, nullptr, 0, 0, 0, outControl);
  if (status != noErr) return status;
  // A live clock follows the current time, and a display-only clock is disabled. The result of
  // setting the flag is not checked.
  if (clockFlags & kControlClockFlagLive) {
    Boolean on = true;
    SetControlData(*outControl, kControlNoPart, kControlClockAnimatingTag, sizeof(on), &on);
  }
  if (clockFlags & kControlClockFlagDisplayOnly) DisableControl(*outControl);
  return noErr;
}
