/*
 * Holds a window's own state and the Window Manager's one process-wide instance. A Window owns its
 * pixel buffer and a port that draws into it, placed at contentTopLeft on screen. WindowManager
 * keeps the windows front first. refreshActivation keeps its active pointer on the frontmost
 * visible window and records which activate and deactivate events are still owed. moveToFront and
 * the visibility calls change the order or visibility, then need refreshActivation to follow.
 */
#include "Window.h"

#include <algorithm>

#include "platform/quickdraw/Ports.h"
#include "platform/quickdraw/Screen.h"
#include "platform/windows/Screen.h"

namespace platform::windows {

// Member order matters: pixels is declared before port, so the buffer exists when the port is made
// on it. Inverted bounds give a 0-sized buffer. The update region starts as the whole buffer, so
// the first update event redraws everything.
Window::Window(const Rect& bounds, SInt16 procID)
    : pixels(std::max(0, bounds.right - bounds.left), std::max(0, bounds.bottom - bounds.top)),
      port(quickdraw::newPort(&pixels, this)),
      contentTopLeft{bounds.top, bounds.left},
      procID(procID),
      update(Box{0, 0, pixels.height(), pixels.width()}) {
  quickdraw::setPortScreenPosition(port, contentTopLeft);
}

Window::~Window() { quickdraw::disposePort(port); }

Box Window::contentBox() const {
  return {contentTopLeft.v, contentTopLeft.h, contentTopLeft.v + pixels.height(), contentTopLeft.h + pixels.width()};
}

Window* toWindow(WindowRef window) { return reinterpret_cast<Window*>(window); }
WindowRef toWindowRef(Window* window) { return reinterpret_cast<WindowRef>(window); }

// The desktop region is the whole screen below the menu bar.
WindowManager::WindowManager() : gray(Box{kMenuBarHeight, 0, quickdraw::kScreenHeight, quickdraw::kScreenWidth}) {}

Window* WindowManager::front() const {
  // The list is front first, so the first visible entry is the frontmost visible window; hidden
  // windows in front are skipped.
  for (const auto& w : windows)
    if (w->visible) return w.get();
  return nullptr;
}

bool WindowManager::contains(const Window* window) const {
  return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
}

WindowManager& manager() {
  static WindowManager m;
  return m;
}

void refreshActivation() {
  WindowManager& m = manager();
  Window* front = m.front();
  // No change of front window means no events are queued.
  if (front == m.active) return;
  if (Window* old = m.active) {
    old->active = false;
    // A window whose activation was never delivered has nothing to undo.
    if (m.pendingActivate == old)
      m.pendingActivate = nullptr;
    else
      m.pendingDeactivate = old;
  }
  m.active = front;
  if (front) {
    front->active = true;
    // A window re-activated while its deactivate is still pending gets neither event: the two
    // cancel.
    if (m.pendingDeactivate == front)
      m.pendingDeactivate = nullptr;
    else
      m.pendingActivate = front;
  }
  quickdraw::noteDrawing();
}

void moveToFront(Window& window) {
  auto& list = manager().windows;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.get() == &window; });
  // Rotating the range up to and including the window moves it to the front and keeps the others
  // in order: [A, B, C] with C gives [C, A, B].
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
  quickdraw::noteDrawing();
}

}  // namespace platform::windows
