// The display: where the composed screen goes.
//
// Headless (the default, and what every test uses): nothing is shown; the
// screen or any window can be captured or written as a PNG file at any
// moment. X11 (built when the X11 libraries were found): the screen shows in
// a real window of the X server named by DISPLAY, and its mouse and keyboard
// become events.
//
// The backend is chosen at run time: by useBackend(), or by the environment
// variable CAMLINK_DISPLAY=x11 when the toolbox first waits for input. The
// backend is shown a new picture whenever the user-interface thread is about
// to wait for input and something was drawn since the last one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "MacWindows.h"
#include "platform/quickdraw/PixelBuffer.h"

namespace platform::display {

enum class BackendKind { headless, x11 };

// Whether this build has the X11 backend.
bool x11Built();
// Switches backends (closing the X11 window when leaving it); false, staying
// headless, when X11 is not built or its server cannot be reached. A server
// that accepts the connection and does not answer is waited for without a
// time-out, until it answers or `stopFd` (when >= 0: the program's "stop
// now", an eventfd or pipe) becomes readable: false for that too.
bool useBackend(BackendKind kind, int stopFd = -1);
BackendKind currentBackend();
// The X11 backend's server went away while its window was up (killed, or
// the connection cut): nothing is shown from then on, no input comes from
// it, and the program goes on. `handler` is called once when that happens,
// on the backend's own thread (the user-interface thread may be waiting for
// input), or at once when it already has; an empty function removes it, and
// once that returns the handler runs no more. One handler at a time.
void onDisplayLost(std::function<void()> handler);
// Whether the backend in use lost its server (false again after useBackend).
bool displayLost();
// Shows the screen now when something changed since the last picture (what
// the event loop does before it waits).
void present();

// The screen or one window (frame and content) as it looks now.
quickdraw::PixelBuffer captureScreen();
quickdraw::PixelBuffer captureWindow(WindowRef window);

// PNG of an image: 8-bit RGBA, not interlaced.
std::vector<std::uint8_t> encodePng(const quickdraw::PixelBuffer& image);
// false, with errno the system's reason, when the file cannot be written.
bool writePng(const quickdraw::PixelBuffer& image, const std::filesystem::path& path);
bool writeScreenPng(const std::filesystem::path& path);
bool writeWindowPng(WindowRef window, const std::filesystem::path& path);

// Back to headless (closing any X11 window; CAMLINK_DISPLAY is read again
// at the next wait for input), and the Window Manager's reset, which resets
// the Event Manager and QuickDraw too.
void resetForTests();

}  // namespace platform::display
