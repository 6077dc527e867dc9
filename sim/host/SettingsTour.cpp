#include "SettingsTour.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "LControl.h"
#include "LDialogBox.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LStdButton.h"
#include "LView.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"

namespace sim::host {
namespace {

constexpr unsigned char kEscapeChar = 0x1B;
constexpr UInt8 kEscapeKey = 0x35;
// Escape presses before the tour looks for the window's Cancel button.
constexpr int kEscapeTries = 3;
// The exit code of a run whose tour is stuck in a window it cannot close.
constexpr int kTourStuck = 1;
// Words of buttons that commit what a window holds or close it: never
// clicked (the tour closes each window itself, with Escape, at the end).
constexpr std::string_view kClosingWords[] = {"ok", "apply", "send", "write", "delete", "erase", "cancel", "close"};

// "Camera Settings..." -> "camera-settings".
std::string fileWord(const std::string& text) {
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    } else if (!word.empty() && word.back() != '-') {
      word.push_back('-');
    }
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  return word;
}

std::string pascalText(const Str255 text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

// The bundle whose code made `window` ("setui_w12" for a window class of
// setui_w12.bundle), or empty: a window object's class lives in the
// plug-in that defines it.
std::string bundleOf(LWindow* window) {
  Dl_info info{};
  if (window == nullptr || dladdr(*reinterpret_cast<void**>(window), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  for (std::filesystem::path folder = info.dli_fname; folder.has_relative_path(); folder = folder.parent_path()) {
    if (folder.extension() == ".bundle") return folder.stem().string();
    if (folder == folder.parent_path()) break;
  }
  return {};
}

void collect(LPane* pane, std::vector<LControl*>* buttons, LPageController** pages) {
  if (auto* controller = dynamic_cast<LPageController*>(pane); controller != nullptr && *pages == nullptr) {
    *pages = controller;
  }
  if (dynamic_cast<LPushButton*>(pane) != nullptr || dynamic_cast<LStdButton*>(pane) != nullptr) {
    buttons->push_back(static_cast<LControl*>(pane));
  }
  if (auto* view = dynamic_cast<LView*>(pane)) {
    for (LPane* sub : view->GetSubPanes()) collect(sub, buttons, pages);
  }
}

bool closes(LControl* button, LWindow* window) {
  if (auto* dialog = dynamic_cast<LDialogBox*>(window)) {
    if (button->GetPaneID() == dialog->GetDefaultButtonID() || button->GetPaneID() == dialog->GetCancelButtonID()) {
      return true;
    }
  }
  Str255 title{};
  button->GetDescriptor(title);
  std::string word = fileWord(pascalText(title));
  for (std::string_view committing : kClosingWords) {
    if (word == committing || word.rfind(std::string(committing) + "-", 0) == 0) return true;
  }
  return false;
}

// The centre of a pane on the screen.
Point centreOf(LPane* pane) {
  Rect frame{};
  pane->CalcPortFrameRect(frame);
  Rect content{};
  GetWindowBounds(pane->GetMacWindow(), kWindowContentRgn, &content);
  return {SInt16(content.top + (frame.top + frame.bottom) / 2), SInt16(content.left + (frame.left + frame.right) / 2)};
}

}  // namespace

struct SettingsTour::State {
  enum class Phase { shoot, click, release, nextPage, cancel };
  struct Frame {
    WindowRef window = nullptr;
    std::string name;
    Phase phase = Phase::shoot;
    UInt16 page = 1;
    std::vector<LPane*> clicked;
    std::string clickedTitle;  // of the button clicked last
    Point where{};
    int cancelTries = 0;
  };

  std::filesystem::path folder;
  std::string ownPrefix;
  std::string prefix;
  std::vector<Frame> frames;
  std::vector<std::string> names;  // window names taken
  std::vector<std::filesystem::path> files;
  std::vector<std::string> failures;

  void step();
  void begin(WindowRef window);
  void work(Frame& frame);
  void shoot(Frame& frame, LPageController* pages);
  void cancel(Frame& frame, const std::vector<LControl*>& buttons);
};

void SettingsTour::State::begin(WindowRef window) {
  // The first window names the tour's files: a plug-in's window its
  // bundle, the library's own windows (no window object) the library.
  if (prefix.empty()) {
    prefix = bundleOf(LWindow::FetchWindowObject(window));
    if (prefix.empty()) prefix = ownPrefix;
  }
  Str255 title{};
  GetWTitle(window, title);
  std::string name = fileWord(pascalText(title));
  // A window without a title is named after the button that opened it.
  if (name.empty() && !frames.empty()) name = fileWord(frames.back().clickedTitle);
  if (name.empty()) name = "window";
  // A second window of the same name is told apart by its number.
  std::string unique = name;
  for (int number = 2; std::find(names.begin(), names.end(), unique) != names.end(); ++number) {
    unique = name + "-" + std::to_string(number);
  }
  names.push_back(unique);
  Frame frame;
  frame.window = window;
  frame.name = prefix + "-" + unique;
  frames.push_back(std::move(frame));
}

void SettingsTour::State::shoot(Frame& frame, LPageController* pages) {
  std::string name = frame.name;
  if (pages != nullptr && pages->GetPageCount() > 1) {
    std::string page = fileWord(pages->GetPageTitle(frame.page));
    name += "-" + (page.empty() ? std::to_string(frame.page) : page);
  }
  std::filesystem::path file = folder / (name + ".png");
  if (platform::display::writeWindowPng(frame.window, file)) {
    files.push_back(file);
  } else {
    failures.push_back("cannot write " + file.string());
  }
}

void SettingsTour::State::work(Frame& frame) {
  LWindow* window = LWindow::FetchWindowObject(frame.window);
  std::vector<LControl*> buttons;
  LPageController* pages = nullptr;
  if (window != nullptr) collect(window, &buttons, &pages);
  switch (frame.phase) {
    case Phase::shoot:
      shoot(frame, pages);
      frame.phase = Phase::click;
      break;
    case Phase::click: {
      frame.phase = Phase::nextPage;
      for (LControl* button : buttons) {
        bool done = std::find(frame.clicked.begin(), frame.clicked.end(), button) != frame.clicked.end();
        if (done || !button->IsVisible() || !button->IsEnabled() || closes(button, window)) continue;
        frame.clicked.push_back(button);
        Str255 title{};
        button->GetDescriptor(title);
        frame.clickedTitle = pascalText(title);
        frame.where = centreOf(button);
        platform::events::pressButton(frame.where);
        frame.phase = Phase::release;
        break;
      }
      break;
    }
    case Phase::release:
      platform::events::releaseButton(frame.where);
      frame.phase = Phase::click;
      break;
    case Phase::nextPage:
      if (pages != nullptr && frame.page < pages->GetPageCount()) {
        pages->SetValue(++frame.page);
        frame.phase = Phase::shoot;
      } else {
        frame.phase = Phase::cancel;
      }
      break;
    case Phase::cancel:
      cancel(frame, buttons);
      break;
  }
}

// Escape first; a window that takes no Escape is closed with its own Cancel
// or Close button.
void SettingsTour::State::cancel(Frame& frame, const std::vector<LControl*>& buttons) {
  ++frame.cancelTries;
  if (frame.cancelTries <= kEscapeTries) {
    platform::events::pressKey(kEscapeChar, kEscapeKey);
    platform::events::releaseKey(kEscapeChar, kEscapeKey);
    return;
  }
  if (frame.cancelTries % 2 == 0) {
    platform::events::releaseButton(frame.where);
    return;
  }
  for (LControl* button : buttons) {
    Str255 title{};
    button->GetDescriptor(title);
    std::string word = fileWord(pascalText(title));
    if ((word == "cancel" || word == "close") && button->IsVisible() && button->IsEnabled()) {
      frame.where = centreOf(button);
      platform::events::pressButton(frame.where);
      return;
    }
  }
  // Left open, the window would wait for a person who is not there.
  std::fprintf(stderr, "camlink-host: the tour cannot close %s\n", frame.name.c_str());
  std::_Exit(kTourStuck);
}

void SettingsTour::State::step() {
  WindowRef front = FrontWindow();
  if (front == nullptr) return;
  auto seen = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.window == front; });
  if (seen == frames.end()) {
    begin(front);
  } else {
    // The windows above it have closed.
    frames.erase(seen + 1, frames.end());
  }
  work(frames.back());
}

SettingsTour::SettingsTour(std::filesystem::path folder, std::string ownPrefix) : state_(std::make_shared<State>()) {
  state_->folder = std::move(folder);
  state_->ownPrefix = std::move(ownPrefix);
  std::weak_ptr<State> state = state_;
  platform::events::setInputSource([state] {
    if (auto live = state.lock()) live->step();
  });
}

SettingsTour::~SettingsTour() { platform::events::setInputSource({}); }

const std::vector<std::filesystem::path>& SettingsTour::files() const { return state_->files; }
const std::vector<std::string>& SettingsTour::failures() const { return state_->failures; }

}  // namespace sim::host
