/*
 * Chooses where the composed screen is shown: a headless backend by default, or an X11 window when
 * CAMLINK_DISPLAY is "x11" or useBackend asks for one. The event loop's presenter reads the
 * environment once, then calls present, which composes and hands over the screen only when drawing
 * has happened since the last picture. DisplayState belongs to the user-interface thread.
 * LostDisplay is shared with the backend's thread under its mutex, and it records a lost server
 * once and tells the handler.
 */
#include "platform/display/Display.h"

#include <cstdlib>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "Backend.h"
#include "platform/display/DisplayTesting.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Ports.h"
#include "platform/windows/Screen.h"
#include "platform/windows/WindowsTesting.h"

namespace platform::display {
namespace {

// Only the exact value "x11" picks the X11 backend; any other value, or none, keeps the headless
// one.
constexpr const char* kBackendVariable = "CAMLINK_DISPLAY";

// Belongs to the user-interface thread, as QuickDraw does.
struct DisplayState {
  std::unique_ptr<Backend> backend = makeHeadlessBackend();
  BackendKind kind = BackendKind::headless;
  // Also set by useBackend, so an explicit choice is not replaced by the variable at the next
  // presentation.
  bool environmentRead = false;
  // The drawing count at the last picture handed over; present skips while the count stays the
  // same.
  std::uint64_t presentedDrawing = 0;
  bool presentedOnce = false;
  quickdraw::PixelBuffer screen;
};

DisplayState& state() {
  static DisplayState s;
  return s;
}

// Whether the backend lost its server, and who is told: set from the
// backend's thread, the handler set from the user-interface thread. Called
// under the mutex, so that once onDisplayLost({}) returns it runs no more.
struct LostDisplay {
  std::mutex mutex;
  bool lost = false;
  std::function<void()> handler;
};

LostDisplay& lostDisplay() {
  static LostDisplay l;
  return l;
}

void forgetLoss() {
  LostDisplay& l = lostDisplay();
  std::lock_guard guard(l.mutex);
  l.lost = false;
}

void chooseFromEnvironment() {
  DisplayState& s = state();
  if (s.environmentRead) return;
  s.environmentRead = true;
  const char* wanted = std::getenv(kBackendVariable);
  // If the X11 backend cannot be made, useBackend returns false and the headless backend stays.
  if (wanted && std::strcmp(wanted, "x11") == 0) useBackend(BackendKind::x11);
}

// The presenter runs before the event loop waits for input.
[[maybe_unused]] const bool kPresenterInstalled = [] {
  events::setPresenter([] {
    chooseFromEnvironment();
    present();
  });
  return true;
}();

}  // namespace

bool useBackend(BackendKind kind, int stopFd) {
  DisplayState& s = state();
  s.environmentRead = true;
  // When this is null, the previous backend and kind stay, but environmentRead remains set.
  std::unique_ptr<Backend> next = kind == BackendKind::x11 ? makeX11Backend(stopFd) : makeHeadlessBackend();
  if (!next) return false;
  s.backend = std::move(next);
  // A new backend starts with no loss recorded, so a loss from the old server does not carry over.
  forgetLoss();
  s.kind = kind;
  // Cleared so the present below hands the new backend a picture even when nothing was drawn since
  // the last one.
  s.presentedOnce = false;
  present();
  return true;
}

void noteDisplayLost() {
  LostDisplay& l = lostDisplay();
  std::lock_guard guard(l.mutex);
  // Only the first report calls the handler; later ones are ignored until forgetLoss clears the
  // flag.
  if (l.lost) return;
  l.lost = true;
  if (l.handler) l.handler();
}

void onDisplayLost(std::function<void()> handler) {
  LostDisplay& l = lostDisplay();
  std::lock_guard guard(l.mutex);
  l.handler = std::move(handler);
  // A handler set after the loss is called at once, so a loss is never missed by registering late.
  if (l.lost && l.handler) l.handler();
}

bool displayLost() {
  LostDisplay& l = lostDisplay();
  std::lock_guard guard(l.mutex);
  return l.lost;
}

void loseDisplayForTests() { noteDisplayLost(); }

BackendKind currentBackend() { return state().kind; }

void present() {
  DisplayState& s = state();
  if (!s.backend->showsPictures()) return;
  // For example, when the last picture was taken at count 7 and the count is still 7, composing is
  // skipped.
  if (s.presentedOnce && quickdraw::drawingCount() == s.presentedDrawing) return;
  windows::composeScreen(s.screen);
  s.presentedDrawing = quickdraw::drawingCount();
  s.presentedOnce = true;
  s.backend->present(s.screen);
}

quickdraw::PixelBuffer captureScreen() {
  quickdraw::PixelBuffer screen;
  windows::composeScreen(screen);
  return screen;
}

quickdraw::PixelBuffer captureWindow(WindowRef window) { return windows::composeWindow(window); }

bool writeScreenPng(const std::filesystem::path& path) { return writePng(captureScreen(), path); }

bool writeWindowPng(WindowRef window, const std::filesystem::path& path) {
  return writePng(captureWindow(window), path);
}

bool waitForPicturesShown(std::chrono::milliseconds timeout) { return state().backend->waitUntilShown(timeout); }

void resetForTests() {
  DisplayState& s = state();
  s.backend = makeHeadlessBackend();
  s.kind = BackendKind::headless;
  s.environmentRead = false;
  s.presentedOnce = false;
  forgetLoss();
  // Drops the handler, so no test's handler runs for a later test's loss.
  onDisplayLost({});
  windows::resetForTests();
}

}  // namespace platform::display
