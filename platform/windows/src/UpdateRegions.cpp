// Update regions: what a window must redraw, and drawing limited to it.
#include "MacErrors.h"
#include "Window.h"
#include "platform/quickdraw/Ports.h"

using namespace platform;
using namespace platform::windows;

namespace {

// When the current port belongs to no live window, GetWindowFromPort gives null, so the calls
// below do nothing.
Window* windowOfCurrentPort() {
  GrafPtr port = nullptr;
  GetPort(&port);
  return toWindow(GetWindowFromPort(port));
}

// `local` in the window's local coordinates, clipped to its content.
Region inBuffer(const Window& w, Region local) {
  // Moves from port-local to buffer coordinates by removing the port origin, then drops anything
  // outside the pixel buffer.
  Point origin = quickdraw::portOrigin(w.port);
  local.offset(-origin.h, -origin.v);
  return local.intersected(Box{0, 0, w.pixels.height(), w.pixels.width()});
}

void invalidate(Window* w, const Region& local) {
  // Invalidating through a port that is not a window's is silently ignored.
  if (!w) return;
  w->update = w->update.united(inBuffer(*w, local));
}

void validate(Window* w, const Region& local) {
  if (w) w->update = w->update.subtracted(inBuffer(*w, local));
}

}  // namespace

// These four act on the current port's window, unlike the WindowRef calls below, which return
// paramErr for null arguments.
void InvalRect(const Rect* badRect) { invalidate(windowOfCurrentPort(), Region(Box::of(*badRect))); }
void ValidRect(const Rect* goodRect) { validate(windowOfCurrentPort(), Region(Box::of(*goodRect))); }
void InvalRgn(RgnHandle badRgn) { invalidate(windowOfCurrentPort(), quickdraw::regionOf(badRgn)); }
void ValidRgn(RgnHandle goodRgn) { validate(windowOfCurrentPort(), quickdraw::regionOf(goodRgn)); }

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds) {
  if (!window || !bounds) return paramErr;
  invalidate(toWindow(window), Region(Box::of(*bounds)));
  return noErr;
}

OSStatus ValidWindowRect(WindowRef window, const Rect* bounds) {
  if (!window || !bounds) return paramErr;
  validate(toWindow(window), Region(Box::of(*bounds)));
  return noErr;
}

OSStatus InvalWindowRgn(WindowRef window, RgnHandle region) {
  if (!window || !region) return paramErr;
  invalidate(toWindow(window), quickdraw::regionOf(region));
  return noErr;
}

// A second BeginUpdate before EndUpdate returns early, so the saved region stays the one from
// before the first call. Drawing is then limited to visible ∩ update. Clearing update stops
// updateEvent from reporting this window again.
void BeginUpdate(WindowRef window) {
  Window* w = toWindow(window);
  if (w->visibleBeforeUpdate) return;
  Region visible = quickdraw::portVisibleRegion(w->port);
  w->visibleBeforeUpdate = visible;
  quickdraw::setPortVisibleRegion(w->port, visible.intersected(w->update));
  w->update = Region();
}

// Without a matching BeginUpdate there is nothing saved, so this returns early.
void EndUpdate(WindowRef window) {
  Window* w = toWindow(window);
  if (!w->visibleBeforeUpdate) return;
  quickdraw::setPortVisibleRegion(w->port, *w->visibleBeforeUpdate);
  w->visibleBeforeUpdate.reset();
}
