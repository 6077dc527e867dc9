// What a window is behind its opaque WindowRef, and the Window Manager's
// process-wide state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MacWindows.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Region.h"

namespace platform::windows {

using quickdraw::Box;
using quickdraw::Region;

struct Window {
  Window(const Rect& bounds, SInt16 procID);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  quickdraw::PixelBuffer pixels;  // the content, drawn by the port
  GrafPtr port;
  Point contentTopLeft;  // global
  SInt16 procID;
  bool visible = false;
  bool active = false;
  bool goAway = false;
  std::string title;  // MacRoman bytes
  SRefCon refCon = nullptr;
  SInt16 kind = userKind;
  Region update;  // buffer coordinates
  // The port's visible region while BeginUpdate limits it to the update region.
  std::optional<Region> visibleBeforeUpdate;

  Box contentBox() const;  // global
};

Window* toWindow(WindowRef window);
WindowRef toWindowRef(Window* window);

struct WindowManager {
  std::vector<std::unique_ptr<Window>> windows;  // front first
  Window* active = nullptr;
  Window* pendingDeactivate = nullptr;
  Window* pendingActivate = nullptr;
  Region gray;
  // The frame's outline while DragWindow follows the mouse (global).
  std::optional<Box> dragOutline;
  // Drawn over every window when the screen is composed (global coordinates).
  std::function<void()> overlay;
  std::vector<void (*)(WindowRef)> disposalObservers;

  WindowManager();
  Window* front() const;  // frontmost visible, or nullptr
  bool contains(const Window* window) const;
};

WindowManager& manager();

// Makes the frontmost visible window the active one, with the activate and
// deactivate events that takes. Call after every change of order or visibility.
void refreshActivation();
// Tells the disposal observers that the window goes.
void announceDisposal(Window& window);
// Moves the window to the front of the list.
void moveToFront(Window& window);

}  // namespace platform::windows
