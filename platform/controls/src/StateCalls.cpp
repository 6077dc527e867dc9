// Hiliting, visibility, activity, values, titles, references, IDs and bounds.
#include <algorithm>

#include "Control.h"
#include "Look.h"
#include "MacErrors.h"
#include "TextData.h"
#include "platform/PascalString.h"

using namespace platform;
using namespace platform::controls;

namespace {

// Runs `apply`, then lets the control's behaviour react, then redraws, always in that order, so a
// redraw already sees the behaviour's response. A ref that `toControl` cannot resolve makes this
// do nothing.
template <class Change>
void change(ControlRef ref, Change apply) {
  Control* c = toControl(ref);
  if (!c) return;
  apply(*c);
  c->behaviour->changed(*c);
  c->redraw();
}

// What the control covers is erased and left for the window to draw again.
void uncover(Control& c) {
  // The scope sets up drawing for this control for the erase. Invalidating the same rectangle
  // makes the window's next update draw whatever lay beneath it.
  DrawingScope scope(c);
  EraseRect(&c.bounds);
  InvalWindowRect(c.window, &c.bounds);
}

// The old area is cleared while `bounds` still holds the old rectangle. Only then does `change`
// set the new one and redraw there. Without that first step, a visible control would leave its old
// image behind after a move.
void place(ControlRef ref, Rect bounds) {
  Control* c = toControl(ref);
  if (!c) return;
  if (c->shows()) uncover(*c);
  change(ref, [&](Control& each) { each.bounds = bounds; });
}

// Narrows a 32-bit value for the 16-bit getters by pinning it to the SInt16 range. For example,
// 40000 gives 32767 and -50000 gives -32768.
SInt16 pinned16(SInt32 value) { return SInt16(std::clamp<SInt32>(value, -32768, 32767)); }

}  // namespace

namespace platform::controls {

// Draws only while `shows()` holds, so every state setter that goes through `change` leaves a
// hidden control undrawn.
void Control::redraw() {
  if (shows()) Draw1Control(toRef(this));
}

}  // namespace platform::controls

void HiliteControl(ControlRef theControl, ControlPartCode hiliteState) {
  change(theControl, [&](Control& c) { c.hilite = hiliteState; });
}

// A null ref reports no part. An inactive control reports inactive even when it is also disabled,
// and only an active, enabled control reports its stored hilite part.
ControlPartCode GetControlHilite(ControlRef theControl) {
  Control* c = toControl(theControl);
  if (!c) return kControlNoPart;
  if (!c->active) return kControlInactivePart;
  if (!c->enabled) return kControlDisabledPart;
  return c->hilite;
}

Boolean IsControlHilited(ControlRef theControl) {
  ControlPartCode hilite = GetControlHilite(theControl);
  // True only when the control reports a real part, not one of the three "not hilited" codes.
  return hilite != kControlNoPart && hilite != kControlInactivePart && hilite != kControlDisabledPart;
}

OSErr SetControlVisibility(ControlRef inControl, Boolean inIsVisible, Boolean inDoDraw) {
  Control* c = toControl(inControl);
  if (!c) return paramErr;
  // The comparison uses `shows()` before and after, not the flag alone. A call that leaves the
  // shown state as it was therefore draws nothing.
  bool was = c->shows();
  c->visible = inIsVisible != 0;
  if (!inDoDraw || was == c->shows()) return noErr;
  if (c->shows()) {
    c->redraw();
  } else {
    // A control that is going out of sight is erased, and its area is handed back to the window to
    // redraw.
    uncover(*c);
  }
  return noErr;
}

void ShowControl(ControlRef theControl) { SetControlVisibility(theControl, true, true); }
void HideControl(ControlRef theControl) { SetControlVisibility(theControl, false, true); }
Boolean IsControlVisible(ControlRef inControl) { return inControl && toControl(inControl)->shows(); }

OSErr ActivateControl(ControlRef inControl) {
  change(inControl, [](Control& c) { c.active = true; });
  // `change` has already ignored a null ref; this only reports it.
  return inControl ? noErr : OSErr(paramErr);
}

OSErr DeactivateControl(ControlRef inControl) {
  change(inControl, [](Control& c) { c.active = false; });
  return inControl ? noErr : OSErr(paramErr);
}

Boolean IsControlActive(ControlRef inControl) { return inControl && toControl(inControl)->active; }

OSStatus EnableControl(ControlRef inControl) {
  change(inControl, [](Control& c) { c.enabled = true; });
  return inControl ? noErr : OSErr(paramErr);
}

OSStatus DisableControl(ControlRef inControl) {
  change(inControl, [](Control& c) { c.enabled = false; });
  return inControl ? noErr : OSErr(paramErr);
}

Boolean IsControlEnabled(ControlRef inControl) { return inControl && toControl(inControl)->enabled; }

// A null ref reads as 0 for value, minimum and maximum alike.
SInt32 GetControl32BitValue(ControlRef theControl) { return theControl ? toControl(theControl)->value : 0; }
SInt32 GetControl32BitMinimum(ControlRef theControl) { return theControl ? toControl(theControl)->minimum : 0; }
SInt32 GetControl32BitMaximum(ControlRef theControl) { return theControl ? toControl(theControl)->maximum : 0; }

void SetControl32BitValue(ControlRef theControl, SInt32 newValue) {
  change(theControl, [&](Control& c) { setValue(c, newValue); });
}

void SetControl32BitMinimum(ControlRef theControl, SInt32 newMinimum) {
  // A new minimum above the current maximum raises the maximum to match. For example, a range of
  // 0..10 with a new minimum of 15 becomes 15..15.
  change(theControl, [&](Control& c) { setRange(c, newMinimum, std::max(newMinimum, c.maximum)); });
}

void SetControl32BitMaximum(ControlRef theControl, SInt32 newMaximum) {
  // A new maximum below the current minimum lowers the minimum to match. For example, a range of
  // 5..10 with a new maximum of 3 becomes 3..3.
  change(theControl, [&](Control& c) { setRange(c, std::min(newMaximum, c.minimum), newMaximum); });
}

SInt16 GetControlValue(ControlRef theControl) { return pinned16(GetControl32BitValue(theControl)); }
SInt16 GetControlMinimum(ControlRef theControl) { return pinned16(GetControl32BitMinimum(theControl)); }
SInt16 GetControlMaximum(ControlRef theControl) { return pinned16(GetControl32BitMaximum(theControl)); }
// The 16-bit setters widen their argument and share the 32-bit paths, so they follow the same
// range rules.
void SetControlValue(ControlRef theControl, SInt16 newValue) { SetControl32BitValue(theControl, newValue); }
void SetControlMinimum(ControlRef theControl, SInt16 newMinimum) { SetControl32BitMinimum(theControl, newMinimum); }
void SetControlMaximum(ControlRef theControl, SInt16 newMaximum) { SetControl32BitMaximum(theControl, newMaximum); }

SInt32 GetControlViewSize(ControlRef theControl) { return theControl ? toControl(theControl)->viewSize : 0; }

void SetControlViewSize(ControlRef theControl, SInt32 newViewSize) {
  // A negative view size is stored as 0.
  change(theControl, [&](Control& c) { c.viewSize = std::max<SInt32>(newViewSize, 0); });
}

void SetControlTitle(ControlRef theControl, ConstStr255Param title) {
  change(theControl, [&](Control& c) { c.title = pascalToString(title); });
}

void GetControlTitle(ControlRef theControl, Str255 title) {
  // With no buffer nothing is written. A null control writes an empty title.
  if (!title) return;
  setPascal(title, 255, theControl ? std::string_view(toControl(theControl)->title) : std::string_view());
}

OSStatus SetControlTitleWithCFString(ControlRef inControl, CFStringRef inString) {
  if (!inControl) return paramErr;
  auto text = macRomanOf(inString);
  // Text with characters MacRoman lacks fails with paramErr and leaves the title as it was. A null
  // string converts to an empty title.
  if (!text) return paramErr;
  change(inControl, [&](Control& c) { c.title = *text; });
  return noErr;
}

OSStatus CopyControlTitleAsCFString(ControlRef inControl, CFStringRef* outString) {
  if (!inControl || !outString) return paramErr;
  *outString = newCFString(toControl(inControl)->title);
  return *outString ? noErr : OSErr(memFullErr);
}

SRefCon GetControlReference(ControlRef theControl) { return theControl ? toControl(theControl)->refCon : nullptr; }

void SetControlReference(ControlRef theControl, SRefCon data) {
  // The reference and the IDs below are stored without any redraw or behaviour notice.
  if (theControl) toControl(theControl)->refCon = data;
}

OSStatus SetControlID(ControlRef inControl, const ControlID* inID) {
  if (!inControl || !inID) return paramErr;
  toControl(inControl)->id = *inID;
  return noErr;
}

OSStatus GetControlID(ControlRef inControl, ControlID* outID) {
  if (!inControl || !outID) return paramErr;
  *outID = toControl(inControl)->id;
  return noErr;
}

OSStatus SetControlCommandID(ControlRef inControl, UInt32 inCommandID) {
  if (!inControl) return paramErr;
  toControl(inControl)->commandID = inCommandID;
  return noErr;
}

OSStatus GetControlCommandID(ControlRef inControl, UInt32* outCommandID) {
  if (!inControl || !outCommandID) return paramErr;
  *outCommandID = toControl(inControl)->commandID;
  return noErr;
}

WindowRef GetControlOwner(ControlRef inControl) { return inControl ? toControl(inControl)->window : nullptr; }

Rect* GetControlBounds(ControlRef control, Rect* bounds) {
  // A null control yields an all-zero rectangle. The same pointer is returned so the call can be
  // nested.
  if (bounds) *bounds = control ? toControl(control)->bounds : Rect{};
  return bounds;
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
  if (bounds) place(control, *bounds);
}

void MoveControl(ControlRef theControl, SInt16 h, SInt16 v) {
  if (!theControl) return;
  Rect bounds = toControl(theControl)->bounds;
  // Moves the rectangle by the distance from its current top-left to (h, v), which keeps its size.
  // For example, left 10 and top 20 moved to (50, 30) shift it by 40 across and 10 down.
  OffsetRect(&bounds, short(h - bounds.left), short(v - bounds.top));
  place(theControl, bounds);
}

void SizeControl(ControlRef theControl, SInt16 w, SInt16 h) {
  if (!theControl) return;
  Rect bounds = toControl(theControl)->bounds;
  // Keeps the top-left corner fixed. For example, left 10 with w 100 gives right 110.
  bounds.right = short(bounds.left + w);
  bounds.bottom = short(bounds.top + h);
  place(theControl, bounds);
}
