// Gives one toolbox event to the framework window it concerns: clicks,
// keys (to the target), update and activate events. Shared by the
// application's loop and the modal dialog handlers.
#pragma once

#include "Events.h"
#include "MacWindows.h"

class LWindow;

class LEventDispatcher {
 public:
  virtual ~LEventDispatcher() = default;

  virtual void DispatchEvent(const EventRecord& event);

 protected:
  virtual void EventMouseDown(const EventRecord& event);
  virtual void EventKeyDown(const EventRecord& event);
  virtual void EventUpdate(const EventRecord& event);
  virtual void EventActivate(const EventRecord& event);
  // Whether a click on that window is taken: not when a modal framework
  // window is in front of it (and a modal handler refuses clicks on windows
  // behind its dialog).
  virtual bool AcceptsClickIn(WindowRef macWindow) const;
};
