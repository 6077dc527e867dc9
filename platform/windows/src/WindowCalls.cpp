// Making, ordering, showing and moving windows.
#include <algorithm>
#include <new>

#include "Frames.h"
#include "MacErrors.h"
#include "Window.h"
#include "WindowEventSource.h"
#include "platform/PascalString.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/WindowEvents.h"
#include "platform/quickdraw/Ports.h"
#include "platform/quickdraw/QuickDrawTesting.h"
#include "platform/windows/WindowDisposal.h"
#include "platform/windows/WindowsTesting.h"

using namespace platform;
using namespace platform::windows;

namespace {

// kFirstWindowOfClass puts the window in front. Any other non-null behind puts it just after that
// window, or at the back when that window is not in the list. A null behind puts it at the back.
void insertWindow(std::unique_ptr<Window> window, WindowRef behind) {
  auto& list = manager().windows;
  auto position = list.end();
  if (behind == kFirstWindowOfClass) {
    position = list.begin();
  } else if (behind) {
    position = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.get() == toWindow(behind); });
    if (position != list.end()) ++position;
  }
  list.insert(position, std::move(window));
}

}  // namespace

namespace platform::windows {

void addDisposalObserver(DisposalObserver observer) {
  auto& observers = manager().disposalObservers;
  // Registering the same observer twice keeps one entry, so it is called once per disposal.
  if (std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void announceDisposal(Window& window) {
  for (DisposalObserver observer : manager().disposalObservers) observer(toWindowRef(&window));
}

void resetForTests() {
  WindowManager& m = manager();
  // Observers hear of each window before the list is cleared, as DisposeWindow does.
  for (const auto& window : m.windows) announceDisposal(*window);
  m.windows.clear();
  m.active = m.pendingActivate = m.pendingDeactivate = nullptr;
  m.dragOutline.reset();
  m.overlay = nullptr;
  // With no window there are no window events; the next window puts the
  // source back, and one a test installed in its place is gone.
  events::setWindowEventSource(nullptr);
  events::resetForTests();
  quickdraw::resetForTests();
}

}  // namespace platform::windows

WindowRef NewCWindow(void* /*wStorage*/, const Rect* boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID,
                     WindowRef behind, Boolean goAwayFlag, SRefCon refCon) {
  // A null bounds or a side over kLargestWindowSide gives null. Inverted bounds pass and make a
  // 0-sized window. wStorage is not used.
  if (!boundsRect || boundsRect->right - boundsRect->left > kLargestWindowSide ||
      boundsRect->bottom - boundsRect->top > kLargestWindowSide)
    return nullptr;
  // Called on every new window: resetForTests removes the source, and a later window must put it
  // back.
  installWindowEventSource();
  std::unique_ptr<Window> window;
  // An allocation failure gives null instead of an exception.
  try {
    window = std::make_unique<Window>(*boundsRect, procID);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  window->title = pascalToString(title);
  window->goAway = goAwayFlag;
  window->refCon = refCon;
  window->visible = visible;
  // The raw pointer is taken before ownership moves into the list.
  Window* made = window.get();
  insertWindow(std::move(window), behind);
  // A visible window inserted in front becomes the active one and gets an activate event.
  refreshActivation();
  quickdraw::noteDrawing();
  return toWindowRef(made);
}

void DisposeWindow(WindowRef window) {
  WindowManager& m = manager();
  Window* w = toWindow(window);
  // A pointer to no live window, including one already disposed, is ignored.
  if (!m.contains(w)) return;
  // Observers run while the window is still in the list and its fields are readable.
  announceDisposal(*w);
  // Pending events and the active pointer must not name a freed window. Clearing active also keeps
  // refreshActivation from queuing a deactivate for it.
  if (m.pendingActivate == w) m.pendingActivate = nullptr;
  if (m.pendingDeactivate == w) m.pendingDeactivate = nullptr;
  if (m.active == w) m.active = nullptr;
  // Erasing destroys the Window through its unique_ptr, whose destructor disposes the port.
  std::erase_if(m.windows, [&](const auto& each) { return each.get() == w; });
  refreshActivation();
  quickdraw::noteDrawing();
}

void ShowWindow(WindowRef window) {
  toWindow(window)->visible = true;
  refreshActivation();
  quickdraw::noteDrawing();
}

void HideWindow(WindowRef window) {
  toWindow(window)->visible = false;
  refreshActivation();
  quickdraw::noteDrawing();
}

Boolean IsWindowVisible(WindowRef window) { return window && toWindow(window)->visible; }

// The window moves to the front even when hidden; it becomes active only if it is visible.
void SelectWindow(WindowRef window) {
  moveToFront(*toWindow(window));
  refreshActivation();
}

void BringToFront(WindowRef window) { SelectWindow(window); }

WindowRef FrontWindow() { return toWindowRef(manager().front()); }

void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front) {
  Window* w = toWindow(window);
  // Point is vertical first, so vGlobal and hGlobal are swapped into place here.
  w->contentTopLeft = {vGlobal, hGlobal};
  quickdraw::setPortScreenPosition(w->port, w->contentTopLeft);
  quickdraw::noteDrawing();
  if (front) SelectWindow(window);
}

void SizeWindow(WindowRef window, short w, short h, Boolean fUpdate) {
  Window* win = toWindow(window);
  Box before{0, 0, win->pixels.height(), win->pixels.width()};
  // Sizes are clamped to 0..kLargestWindowSide.
  Box after{0, 0, std::clamp<int>(h, 0, kLargestWindowSide), std::clamp<int>(w, 0, kLargestWindowSide)};
  win->pixels.resize(after.right, after.bottom);
  quickdraw::portResized(win->port);
  // The update region is cut to the new size. With fUpdate, only the newly exposed area is added:
  // 100×100 resized to w 150, h 80 adds columns 100–149 of rows 0–79.
  win->update = win->update.intersected(after);
  if (fUpdate) win->update = win->update.united(Region(after).subtracted(Region(before)));
  quickdraw::noteDrawing();
}

void SetWTitle(WindowRef window, ConstStr255Param title) {
  toWindow(window)->title = pascalToString(title);
  quickdraw::noteDrawing();
}

void GetWTitle(WindowRef window, Str255 title) { setPascal(title, 255, toWindow(window)->title); }

void SetWRefCon(WindowRef window, SRefCon data) { toWindow(window)->refCon = data; }
SRefCon GetWRefCon(WindowRef window) { return toWindow(window)->refCon; }
SInt16 GetWindowKind(WindowRef window) { return toWindow(window)->kind; }
void SetWindowKind(WindowRef window, SInt16 kind) { toWindow(window)->kind = kind; }

CGrafPtr GetWindowPort(WindowRef window) { return window ? toWindow(window)->port : nullptr; }

// A port not owned by a live window, such as a disposed one, gives null.
WindowRef GetWindowFromPort(CGrafPtr port) {
  auto* owner = static_cast<Window*>(quickdraw::portOwner(port));
  return manager().contains(owner) ? toWindowRef(owner) : nullptr;
}

void SetPortWindowPort(WindowRef window) { SetPort(GetWindowPort(window)); }

Rect* GetWindowPortBounds(WindowRef window, Rect* bounds) { return GetPortBounds(toWindow(window)->port, bounds); }

// Only the structure and content codes are answered; any other gives paramErr with globalBounds
// untouched.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds) {
  if (!window || !globalBounds) return paramErr;
  FrameParts parts = framePartsOf(*toWindow(window));
  switch (regionCode) {
    case kWindowStructureRgn:
      *globalBounds = parts.structure.toRect();
      return noErr;
    case kWindowContentRgn:
      *globalBounds = parts.content.toRect();
      return noErr;
    default:
      return paramErr;
  }
}

// The handle points at the manager's own gray Region, not a copy.
RgnHandle GetGrayRgn() { return reinterpret_cast<RgnHandle>(&manager().gray); }
