// The one interface every display backend implements. The display keeps one
// backend at a time and calls it on the user-interface thread only.
#pragma once

#include <chrono>
#include <memory>

#include "platform/quickdraw/PixelBuffer.h"

namespace platform::display {

class Backend {
 public:
  virtual ~Backend() = default;
  // Whether the backend shows pictures at all: when false the display never
  // composes the screen for it.
  virtual bool showsPictures() const = 0;
  // Shows `screen` (kScreenWidth x kScreenHeight, the whole screen as it is
  // now) and returns without waiting for it to appear. The backend may keep a
  // copy; `screen` is the caller's again once present() returns.
  virtual void present(const quickdraw::PixelBuffer& screen) = 0;
  // Blocks (up to `timeout`, real time) until every picture presented so far
  // is on view; false when that did not happen in time.
  virtual bool waitUntilShown(std::chrono::milliseconds timeout) = 0;
  // The backend's own input (if any) goes to platform/events/Input.h from its
  // own thread; the destructor stops that thread and closes its resources.
};

// For a backend whose server went away, from the backend's own thread: the
// display is lost (Display.h, onDisplayLost).
void noteDisplayLost();

std::unique_ptr<Backend> makeHeadlessBackend();
// nullptr when the X server cannot be reached (or X11 is not built), or
// when `stopFd` (if >= 0) became readable while the server was asked to
// answer (serverAnswersUnlessStopped).
std::unique_ptr<Backend> makeX11Backend(int stopFd);

}  // namespace platform::display
