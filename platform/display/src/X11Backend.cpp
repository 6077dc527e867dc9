// The screen in a window of an X server (the drawing module's), and that
// window's mouse and keyboard as the toolbox's events.
#include <cstdlib>
#include <optional>

#include "Backend.h"
#include "CoreFoundation/CFString.h"
#include "Events.h"
#include "XServerAnswer.h"
#include "platform/display/Display.h"
#include "platform/drawing/ModuleLoader.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Screen.h"

namespace platform::display {
namespace {

using quickdraw::kScreenHeight;
using quickdraw::kScreenWidth;

Point pointOf(int x, int y) { return {SInt16(y), SInt16(x)}; }

// The X keys' Control types as the command key, Alt as option and the logo
// key as control.
EventModifiers macModifiersOf(unsigned held) {
  EventModifiers out = 0;
  if (held & drawing::kShiftHeld) out |= shiftKey;
  if (held & drawing::kCapsLockOn) out |= alphaLock;
  if (held & drawing::kControlHeld) out |= cmdKey;
  if (held & drawing::kAltHeld) out |= optionKey;
  if (held & drawing::kLogoHeld) out |= controlKey;
  return out;
}

// A Latin-1 character as its MacRoman byte, through CoreFoundation.
std::optional<unsigned char> macRomanOf(unsigned char latin1) {
  if (latin1 < 0x80) return latin1;
  char utf8[3] = {char(0xC0 | (latin1 >> 6)), char(0x80 | (latin1 & 0x3F)), 0};
  CFStringRef s = CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
  char roman[2] = {};
  bool ok = s && CFStringGetCString(s, roman, sizeof roman, kCFStringEncodingMacRoman);
  if (s) CFRelease(s);
  if (!ok) return std::nullopt;
  return static_cast<unsigned char>(roman[0]);
}

// The character code of a typed key; nullopt for characters outside MacRoman.
std::optional<unsigned char> charCodeOf(drawing::TypedKey key) {
  return key.latin1 ? macRomanOf(key.character) : key.character;
}

// Passes the window's input on to the Event Manager (from the window's thread).
class InputToEvents final : public drawing::WindowInput {
 public:
  void mouseMoved(int x, int y) override { events::moveMouse(pointOf(x, y)); }
  void buttonPressed(int x, int y, unsigned held) override {
    events::pressButton(pointOf(x, y), macModifiersOf(held));
  }
  void buttonReleased(int x, int y, unsigned held) override {
    events::releaseButton(pointOf(x, y), macModifiersOf(held));
  }
  void keyPressed(drawing::TypedKey key, unsigned held, bool repeated) override {
    if (auto code = charCodeOf(key)) events::pressKey(*code, key.keyCode, macModifiersOf(held), repeated);
  }
  void keyReleased(drawing::TypedKey key, unsigned held) override {
    if (auto code = charCodeOf(key)) events::releaseKey(*code, key.keyCode, macModifiersOf(held));
  }
  void connectionLost() override { noteDisplayLost(); }
};

class X11Backend final : public Backend {
 public:
  explicit X11Backend(drawing::Module& module)
      : window_(module.openX11Window(kScreenWidth, kScreenHeight, "camlink", input_)) {}

  bool opened() const { return window_ != nullptr; }
  bool showsPictures() const override { return true; }
  void present(const quickdraw::PixelBuffer& screen) override {
    window_->present(reinterpret_cast<const std::uint8_t*>(screen.pixels().data()));
  }
  bool waitUntilShown(std::chrono::milliseconds timeout) override { return window_->waitUntilShown(timeout); }

 private:
  InputToEvents input_;  // outlives window_, declared first
  std::unique_ptr<drawing::PictureWindow> window_;
};

}  // namespace

bool x11Built() {
  drawing::Module* module = drawing::drawingModule();
  return module && module->x11Built();
}

std::unique_ptr<Backend> makeX11Backend(int stopFd) {
  drawing::Module* module = drawing::drawingModule();
  if (!module || !module->x11Built()) return nullptr;
  if (!serverAnswersUnlessStopped(std::getenv("DISPLAY"), stopFd)) return nullptr;
  auto backend = std::make_unique<X11Backend>(*module);
  if (!backend->opened()) return nullptr;
  return backend;
}

}  // namespace platform::display
