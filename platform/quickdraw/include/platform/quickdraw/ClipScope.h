// Drawing limited to a rectangle for a while: the current port's clip region
// is narrowed to its intersection with the rectangle and restored at the end.
#pragma once

#include "QuickDraw.h"

namespace platform::quickdraw {

class ClipScope {
 public:
  explicit ClipScope(const Rect& limit) : saved_(NewRgn()) {
    GetClip(saved_);
    RgnHandle narrowed = NewRgn();
    RectRgn(narrowed, &limit);
    SectRgn(narrowed, saved_, narrowed);
    SetClip(narrowed);
    DisposeRgn(narrowed);
  }
  ~ClipScope() {
    SetClip(saved_);
    DisposeRgn(saved_);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  RgnHandle saved_;
};

}  // namespace platform::quickdraw
