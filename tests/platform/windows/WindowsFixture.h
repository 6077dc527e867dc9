// Window Manager tests start with no windows, an empty event queue and real time.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "MacWindows.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"

namespace windowstest {

inline Rect rect(short left, short top, short right, short bottom) { return {top, left, bottom, right}; }
inline Point at(short h, short v) { return {v, h}; }

// A window event as delivered.
struct Delivered {
  EventKind what;
  WindowRef window;
  bool activating;
  friend bool operator==(const Delivered&, const Delivered&) = default;
  friend void PrintTo(const Delivered& d, std::ostream* os) {
    *os << (d.what == updateEvt ? "update " : d.activating ? "activate " : "deactivate ") << d.window;
  }
};

class WindowsTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }

  WindowRef make(Rect bounds, bool visible = true, SInt16 procID = documentProc, bool goAway = true) {
    static const unsigned char title[] = "\x05Title";
    return NewCWindow(nullptr, &bounds, title, visible, procID, kFirstWindowOfClass, goAway, nullptr);
  }

  // The window events waiting now, in delivery order, taken; update events
  // answered with an empty BeginUpdate/EndUpdate, or, when `redraw` is false,
  // left standing (and the first one ends the list, since it stays).
  std::vector<Delivered> takeWindowEvents(bool redraw = true) {
    std::vector<Delivered> out;
    EventRecord e;
    while (GetNextEvent(activMask | updateMask, &e)) {
      auto window = reinterpret_cast<WindowRef>(e.message);
      out.push_back({e.what, window, (e.modifiers & activeFlag) != 0});
      if (e.what != updateEvt) continue;
      if (!redraw) break;
      BeginUpdate(window);
      EndUpdate(window);
    }
    return out;
  }
};

}  // namespace windowstest
