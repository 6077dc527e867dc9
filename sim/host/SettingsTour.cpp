#include "SettingsTour.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LWindow.h"
#include "LocalFiles.h"
#include "MacWindows.h"
#include "ShownText.h"
#include "TourWindow.h"
#include "WindowClosing.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"

namespace sim::host {
namespace {

// The exit code of a run whose tour is stuck in a window it cannot close.
constexpr int kTourStuck = 1;

// The bundle whose code made `window` ("setui_w12" for a window class of
// setui_w12.bundle), or empty: a window object's class lives in the
// plug-in that defines it.
std::string bundleOf(LWindow* window) {
  Dl_info info{};
  if (window == nullptr || dladdr(*reinterpret_cast<void**>(window), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  // The loader names a bundle's library by the path it was loaded through,
  // its held folder's descriptor (/proc/self/fd/<n>/...): the kernel tells
  // the folder's own path.
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
  if (error) return {};
  for (std::filesystem::path folder = file; folder.has_relative_path(); folder = folder.parent_path()) {
    if (folder.extension() == ".bundle") return folder.stem().string();
    if (folder == folder.parent_path()) break;
  }
  return {};
}

}  // namespace

struct SettingsTour::State {
  enum class Phase { shoot, click, cancel };
  // The page of each chooser: [0] the window's, [1] the sub-page's.
  static constexpr std::size_t kLevels = 2;
  struct Frame {
    WindowRef window = nullptr;
    std::string name;
    Phase phase = Phase::shoot;
    std::array<UInt16, kLevels> pages{1, 1};
    std::vector<const void*> clicked;
    std::string clickedTitle;  // of the button clicked last
    int cancelTries = 0;
    // Asked while the window beneath was closing: answered to let it close.
    bool asksOnClose = false;
    // A question opened by a click: none of its answers is clicked.
    bool question = false;
  };

  std::filesystem::path folder;
  std::string ownPrefix;
  std::string prefix;
  std::vector<Frame> frames;
  std::vector<std::string> names;  // window names taken
  std::vector<std::filesystem::path> files;
  std::vector<std::string> failures;
  bool stopped = false;  // by a signal, part-way

  void step();
  void begin(WindowRef window);
  void work(Frame& frame);
  void shoot(Frame& frame, const TourWindow& window);
  bool clickNext(Frame& frame, const TourWindow& window);
  bool turnPage(Frame& frame, const TourWindow& window);
  void cancel(Frame& frame, const TourWindow& window);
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
  frame.asksOnClose = !frames.empty() && frames.back().phase == Phase::cancel;
  frame.name = prefix + "-" + unique;
  frames.push_back(std::move(frame));
}

void SettingsTour::State::shoot(Frame& frame, const TourWindow& window) {
  std::string name = frame.name;
  for (std::size_t level = 0; level < std::min(kLevels, window.choosers().size()); ++level) {
    UInt16 page = frame.pages[level];
    std::string title = fileWord(window.choosers()[level].title(page));
    name += "-" + (title.empty() ? std::to_string(page) : title);
  }
  std::filesystem::path file = folder / (name + ".png");
  std::vector<std::uint8_t> png = platform::display::encodePng(platform::display::captureWindow(frame.window));
  std::string reason;
  if (png.empty()) {
    failures.push_back("cannot draw " + shownText(file) + ": the drawing module is missing");
  } else if (writeWholeFile(file, png, &reason)) {
    files.push_back(file);
  } else {
    failures.push_back(reason);
  }
}

// Brings the next page of the innermost chooser that has one to the front
// (a sub-page first, then the next page with its first sub-page); false
// when every page was shown.
bool SettingsTour::State::turnPage(Frame& frame, const TourWindow& window) {
  std::size_t levels = std::min(kLevels, window.choosers().size());
  for (std::size_t level = levels; level-- > 0;) {
    const TourWindow::Chooser& chooser = window.choosers()[level];
    if (frame.pages[level] >= chooser.count) continue;
    for (std::size_t inner = level + 1; inner < kLevels; ++inner) frame.pages[inner] = 1;
    if (std::optional<Point> tab = chooser.choose(++frame.pages[level])) clickAt(*tab);
    frame.phase = Phase::shoot;
    return true;
  }
  return false;
}

// Presses the first button of the window's page the tour has not clicked
// and may click; false when there is none.
bool SettingsTour::State::clickNext(Frame& frame, const TourWindow& window) {
  for (const TourWindow::Button& button : window.buttons()) {
    if (!button.opens || std::find(frame.clicked.begin(), frame.clicked.end(), button.id) != frame.clicked.end()) {
      continue;
    }
    frame.clicked.push_back(button.id);
    frame.clickedTitle = button.title;
    clickAt(button.where);
    return true;
  }
  return false;
}

// One step ends when the tour has clicked, pressed a key or turned a page,
// so that the toolbox has something to do before it asks again.
void SettingsTour::State::work(Frame& frame) {
  TourWindow window(frame.window);
  // A run told to stop draws and opens nothing more: it closes the windows.
  if (interrupted()) {
    stopped = true;
    frame.phase = Phase::cancel;
  }
  switch (frame.phase) {
    case Phase::shoot:
      shoot(frame, window);
      frame.question = frames.size() > 1 && window.looksLikeQuestion();
      if (frame.asksOnClose) return cancel(frame, window);
      [[fallthrough]];
    case Phase::click:
      frame.phase = Phase::click;
      if (!frame.question && clickNext(frame, window)) return;
      if (turnPage(frame, window)) return;
      [[fallthrough]];
    case Phase::cancel:
      frame.phase = Phase::cancel;
      cancel(frame, window);
      return;
  }
}

// With the window's own Cancel or Close button, as a person closes it (a
// window's Escape may reach the window beneath); Escape for a window
// without one.
void SettingsTour::State::cancel(Frame& frame, const TourWindow& window) {
  if (tryClosing(window, frame.asksOnClose, ++frame.cancelTries, &frame.clickedTitle)) return;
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
bool SettingsTour::stopped() const { return state_->stopped; }

}  // namespace sim::host
