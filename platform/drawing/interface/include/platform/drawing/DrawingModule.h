// The drawing module: the platform's use of the outside drawing libraries
// (FreeType for glyphs, libpng for PNG files, Xlib for a window on an X
// server), in a shared library of its own that the platform loads the first
// time something is drawn (platform/drawing/ModuleLoader.h). A process that
// draws nothing, such as a download, never maps those libraries.
//
// The module keeps no platform state and calls nothing of the platform: it
// speaks in plain pixels, characters and callbacks, so that a process whose
// platform is linked in statically (the area tests) loads the same module.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::drawing {

// The module's file, beside the file holding the platform, and its entry.
inline constexpr const char* kModuleFileName = "libplatform_drawing.so";
inline constexpr const char* kEntryName = "platformDrawingModule";
// Raised whenever a class below changes; a module of another version is refused.
inline constexpr std::uint32_t kInterfaceVersion = 2;

// A rendered glyph, in whole pixels.
struct Glyph {
  int advance = 0;  // whole pixels the pen moves on
  int left = 0;     // from the pen to the bitmap's first column
  int top = 0;      // from the baseline up to the bitmap's first row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

struct FontMetrics {
  int ascent;
  int descent;
  int leading;
  int widestAdvance;
};

// One font file at any pixel size. Not thread-safe: its user serialises.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // Empty (advance 0) when the face has no glyph for `character`.
  virtual Glyph glyph(char32_t character, int pixelSize) = 0;
  virtual FontMetrics metrics(int pixelSize) = 0;
};

// The modifier keys held during a window's input.
enum ModifierKey : unsigned {
  kShiftHeld = 1u << 0,
  kCapsLockOn = 1u << 1,
  kControlHeld = 1u << 2,
  kAltHeld = 1u << 3,
  kLogoHeld = 1u << 4,
};

// A key that types something: either one of the keys with a meaning of
// their own (Return, the arrows...), already as the toolbox's character and
// key code, or a Latin-1 character with key code 0.
struct TypedKey {
  unsigned char character;
  std::uint8_t keyCode;
  bool latin1;  // `character` is Latin-1, still to be converted
};

// Where a window's mouse and keyboard go, called on the window's own thread.
// Positions are window pixels (x right, y down).
class WindowInput {
 public:
  virtual void mouseMoved(int x, int y) = 0;
  virtual void buttonPressed(int x, int y, unsigned modifiers) = 0;
  virtual void buttonReleased(int x, int y, unsigned modifiers) = 0;
  virtual void keyPressed(TypedKey key, unsigned modifiers, bool repeated) = 0;
  virtual void keyReleased(TypedKey key, unsigned modifiers) = 0;
  // The server went away (killed, or its connection cut): no input comes
  // any more and nothing more is shown. Called once.
  virtual void connectionLost() = 0;

 protected:
  ~WindowInput() = default;
};

// A window of fixed size showing pictures handed to it. Its thread waits on
// the server and the pictures without a time-out; the destructor stops it.
// A server that goes away ends nothing but that thread (the input's
// connectionLost says so): the process goes on.
class PictureWindow {
 public:
  virtual ~PictureWindow() = default;
  // `rgba`: width x height pixels of 4 bytes (red, green, blue, alpha), row
  // by row. Copied before it returns; shown without waiting.
  virtual void present(const std::uint8_t* rgba) = 0;
  // Blocks (up to `timeout`, real time) until every picture presented so far
  // is on view; false when that did not happen in time.
  virtual bool waitUntilShown(std::chrono::milliseconds timeout) = 0;
};

class Module {
 public:
  // nullptr when the file is not a font the module can read.
  virtual std::unique_ptr<FontFace> openFont(const char* path) = 0;
  // PNG of width x height RGBA pixels (8-bit, not interlaced); empty on failure.
  virtual std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height) = 0;
  // Whether the module was built with its X11 window.
  virtual bool x11Built() = 0;
  // A window on the X server named by DISPLAY; nullptr when it cannot be
  // reached (or X11 is not built). `input` must outlive the window.
  virtual std::unique_ptr<PictureWindow> openX11Window(int width, int height, const char* title,
                                                       WindowInput& input) = 0;

 protected:
  ~Module() = default;  // the module's, for the life of the process
};

// The entry: the module when `version` is its own, else nullptr.
using EntryFunction = Module* (*)(std::uint32_t version);

}  // namespace platform::drawing
