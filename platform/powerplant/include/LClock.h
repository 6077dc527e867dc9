// A clock: the toolbox's clock control showing the time (hours and minutes,
// or with seconds) or the date of a LongDateRec, whose fields the person
// edits with the keyboard once a click has made it the target. An edit that
// changes the date tells the listeners the value message; a date set by
// the program tells no one.
#pragma once

#include "DateTimeUtils.h"
#include "LCommander.h"
#include "LStdControl.h"

class LClock : public LStdControl, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("clck");

  // LStdControl's record; its kind is the clock's: kControlClockTimeProc
  // (240), kControlClockTimeSecondsProc (241) or kControlClockDateProc
  // (242). Any other kind throws err_BadStream. The clock starts at the
  // present time.
  explicit LClock(LStream* stream);

  // The whole date and time the clock holds (also the fields it does not
  // show), era 0 and the fields after the day of the week 0.
  void GetLongDate(LongDateRec& outDate) const;
  // Shown at once; fields out of range carry over as DateToSeconds does.
  void SetLongDate(const LongDateRec& date);

  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  bool AllowBeTarget(LCommander* newTarget) override;
  void BeTarget() override;
  void DontBeTarget() override;

 private:
  LongDateRec mDate{};
};
