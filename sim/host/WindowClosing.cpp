#include "WindowClosing.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "MacWindows.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "platform/windows/Screen.h"

namespace sim::host {
namespace {

constexpr unsigned char kEscapeChar = 0x1B;
constexpr UInt8 kEscapeKey = 0x35;
// Clicks on a window's own Cancel or Close button, then Escape presses,
// before a window is given up as one that will not close.
constexpr int kCancelClicks = 3;
constexpr int kEscapeTries = 3;
constexpr int kAllTries = kCancelClicks + kEscapeTries;

bool isOpen(WindowRef window) {
  std::vector<WindowRef> open = platform::windows::windowsFrontToBack();
  return std::find(open.begin(), open.end(), window) != open.end();
}

}  // namespace

void clickAt(Point where) {
  platform::events::pressButton(where);
  platform::events::releaseButton(where);
}

bool tryClosing(const TourWindow& window, bool asksOnClose, int tries, std::string* clicked) {
  const TourWindow::Button* button = asksOnClose ? window.goAheadButton() : window.cancelButton();
  if (button == nullptr && !asksOnClose) button = window.acknowledgeButton();
  if (button != nullptr && tries <= kCancelClicks) {
    *clicked = button->title;
    clickAt(button->where);
    return true;
  }
  if (tries > kAllTries) return false;
  platform::events::pressKey(kEscapeChar, kEscapeKey);
  platform::events::releaseKey(kEscapeChar, kEscapeKey);
  return true;
}

struct CloseWindowsOnInterrupt::State {
  explicit State(WindowThatWillNotClose willNotClose) : giveUp(std::move(willNotClose)) {}

  const WindowThatWillNotClose giveUp;
  std::atomic<bool> asking{false};  // installed as the input source, or being
  bool closedAny = false;
  WindowRef closing = nullptr;  // the window tried last
  bool asksOnClose = false;
  std::map<WindowRef, int> tries;
  // When the window tried last, which had every try, is given up.
  platform::clock::Nanoseconds givenUpAt = platform::clock::kForever;

  // One try at the window in front.
  void step() {
    WindowRef front = FrontWindow();
    if (front == nullptr) return;
    if (front != closing) {
      // A window in front of the one being closed, which is still open, is
      // the question that one asks as it closes.
      const bool closingStillOpen = closing != nullptr && isOpen(closing);
      asksOnClose = closingStillOpen;
      // A window made later where one closed starts with no tries.
      if (closing != nullptr && !closingStillOpen) tries.erase(closing);
      closing = front;
      givenUpAt = platform::clock::kForever;
    }
    int& tried = tries[front];
    tried = std::min(tried + 1, kAllTries + 1);
    std::string clicked;
    if (tryClosing(TourWindow(front), asksOnClose, tried, &clicked)) {
      closedAny = true;
      return;
    }
    // Every try was spent and the same window is still in front, waiting
    // for input again: it has its grace to close by itself.
    if (givenUpAt == platform::clock::kForever) {
      givenUpAt = platform::clock::deadlineAfter(
          std::chrono::duration_cast<std::chrono::nanoseconds>(kWindowCloseGrace).count());
    }
    if (platform::clock::now() < givenUpAt) {
      platform::events::askAgainBy(givenUpAt);
      return;
    }
    Str255 title;
    GetWTitle(front, title);
    giveUp(pascalText(title));
  }
};

CloseWindowsOnInterrupt::CloseWindowsOnInterrupt(WindowThatWillNotClose giveUp)
    : state_(std::make_shared<State>(std::move(giveUp))) {
  // On the watch's own thread, or the display's: the windows are closed on
  // the user-interface thread, asked for input again at once.
  watch_.emplace([this] { startClosing(); });
  platform::display::onDisplayLost([this] { startClosing(); });
}

CloseWindowsOnInterrupt::~CloseWindowsOnInterrupt() {
  watch_.reset();
  platform::display::onDisplayLost({});
  if (state_->asking.load()) platform::events::setInputSource({});
}

void CloseWindowsOnInterrupt::startClosing() {
  if (state_->asking.exchange(true)) return;
  std::weak_ptr<State> state = state_;
  platform::events::setInputSource([state] {
    if (auto live = state.lock()) live->step();
  });
  platform::events::askForInputAgain();
}

bool CloseWindowsOnInterrupt::closedAny() const { return state_->closedAny; }

}  // namespace sim::host
