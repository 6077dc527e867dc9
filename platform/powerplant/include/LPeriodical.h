// A periodical gets time from the application's event loop: a repeater on
// every pass, an idler on passes without an event. Modal dialog handlers
// give them none, so SpendTime never runs inside another handler.
#pragma once

#include "Events.h"

class LPeriodical {
 public:
  LPeriodical() = default;
  LPeriodical(const LPeriodical&) = delete;
  LPeriodical& operator=(const LPeriodical&) = delete;
  virtual ~LPeriodical();

  virtual void SpendTime(const EventRecord& event) = 0;

  void StartIdling();
  void StopIdling();
  bool IsIdling() const;
  void StartRepeating();
  void StopRepeating();
  bool IsRepeating() const;

  // Called by the application's loop (each periodical once per call; ones
  // started or stopped meanwhile wait for the next call).
  static void DevoteTimeToIdlers(const EventRecord& event);
  static void DevoteTimeToRepeaters(const EventRecord& event);
};
