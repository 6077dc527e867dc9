// Closing windows as a person cancels them: the settings tour closes each
// window it visited so, and a run that is told to stop (Ctrl-C, SIGTERM, ...)
// closes the windows a person has up so.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "HostInterrupt.h"
#include "TourWindow.h"

namespace sim::host {

// How long a window that was given every try and is still up has to close
// by itself before it is taken for one that will not close: one busy with
// the camera is cut short by a stopping signal within kAnswerAfterSignal a
// wait, and then answers its closing.
inline constexpr std::chrono::seconds kWindowCloseGrace{3};

// A press and its release at `where` (global), queued together: the toolbox
// tracks the click as it takes them.
void clickAt(Point where);

// One try at closing `window`: its own Cancel or Close button (a notice's
// OK) for the first tries (for a question asked as the window beneath
// closes, the answer that lets it close), then Escape. `tries` counts this one; false once every try
// was spent. The title of a button clicked goes to *clicked.
bool tryClosing(const TourWindow& window, bool asksOnClose, int tries, std::string* clicked);

// While it lives, a stopping signal, or the X display lost, has the windows
// in front closed one try at a time, each time the toolbox asks for input,
// as a person cancels them (a question a window asks as it closes is
// answered so that it closes).
class CloseWindowsOnInterrupt {
 public:
  // Called with the window's title, on the user-interface thread in the
  // window's own wait for input, when the window in front was given every
  // try and is still up kWindowCloseGrace later: it answers none of them.
  // Nothing but the window leaves its loop, so this ends the run there and
  // does not return.
  using WindowThatWillNotClose = std::function<void(const std::string& title)>;

  explicit CloseWindowsOnInterrupt(WindowThatWillNotClose giveUp);
  ~CloseWindowsOnInterrupt();
  CloseWindowsOnInterrupt(const CloseWindowsOnInterrupt&) = delete;
  CloseWindowsOnInterrupt& operator=(const CloseWindowsOnInterrupt&) = delete;

  // A window was up when the signal came (or the display went) and was
  // tried: the run was stopped with the window, not after the person closed
  // it. On the user-interface thread.
  bool closedAny() const;

  struct State;

 private:
  // From any thread; once.
  void startClosing();

  std::shared_ptr<State> state_;
  std::optional<InterruptWatch> watch_;
};

}  // namespace sim::host
