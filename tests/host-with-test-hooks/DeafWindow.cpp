#include "DeafWindow.h"

#include <cstdio>
#include <cstring>

#include "Events.h"
#include "HostSession.h"
#include "MacWindows.h"
#include "platform/events/Input.h"

namespace testhooks {
namespace {

constexpr char kTitle[] = "Answers Nothing";

void answerNothing() {
  // In front of the program's own window, once: the loop below then waits
  // for input in its turn.
  if (FrontWindow() == nullptr) return;
  platform::events::setInputSource({});
  Str255 title{};
  title[0] = sizeof kTitle - 1;
  std::memcpy(title + 1, kTitle, sizeof kTitle - 1);
  const Rect bounds{60, 60, 160, 300};
  WindowRef window = NewCWindow(nullptr, &bounds, title, true, plainDBox, kFirstWindowOfClass, false, 0);
  std::fputs(window != nullptr ? kDeafWindowUp : "camlink-host-test-hooks: the window could not be made\n", stderr);
  std::fflush(stderr);
  EventRecord event{};
  while (true) {
    // Drawn (with nothing), else its update comes again at once.
    if (WaitNextEvent(everyEvent, &event, UINT32_MAX, nullptr) && event.what == updateEvt) {
      auto updated = reinterpret_cast<WindowRef>(event.message);
      BeginUpdate(updated);
      EndUpdate(updated);
    }
  }
}

}  // namespace

void showDeafWindow() {
  sim::host::showWindowsHeadlessForTests(true);
  platform::events::setInputSource(answerNothing);
}

}  // namespace testhooks
