// Classic definition IDs, NewControl and 'CNTL' resources.
#include <span>

#include "Create.h"
#include "MacErrors.h"
#include "MacMemory.h"
#include "Resources.h"
#include "TextData.h"
#include "kinds/Kinds.h"
#include "platform/ByteOrder.h"
#include "platform/PascalString.h"

using namespace platform;
using namespace platform::controls;

namespace {

// A classic variant bit (use the window's font); the kind stays the same.
constexpr SInt16 kUseWindowFont = 8;

}  // namespace

namespace platform::controls {

std::unique_ptr<Behaviour> behaviourFor(SInt16 procID, Control& c, const Initial& initial) {
  // The range is set before the value, so the value is clamped to the new range: value 5 with
  // range 0...1 becomes 1. Both are written even when the procID turns out unknown.
  setRange(c, initial.minimum, initial.maximum);
  setValue(c, initial.value);
  switch (procID) {
    case pushButProc:
    // The kUseWindowFont variants give the same kind as the plain ID.
    case pushButProc + kUseWindowFont:
    case kControlPushButtonProc:
      return pushButton();
    case kControlCheckBoxAutoToggleProc:
      // The auto-toggle IDs set the flag and then fall through to build the plain kind.
      c.autoToggle = true;
      [[fallthrough]];
    case checkBoxProc:
    case checkBoxProc + kUseWindowFont:
    case kControlCheckBoxProc:
      return checkBox();
    case kControlRadioButtonAutoToggleProc:
      c.autoToggle = true;
      [[fallthrough]];
    case radioButProc:
    case radioButProc + kUseWindowFont:
    case kControlRadioButtonProc:
      return radioButton();
    case kControlStaticTextProc:
      return staticText();
    case kControlEditTextProc:
      return editText(c);
    case popupMenuProc:
    case popupMenuProc + kUseWindowFont:
      // The pop-up gets the initial values so it can read its own settings from them.
      return popupButton(c, initial);
    case kControlSliderProc:
      return slider();
    case scrollBarProc:
      return scrollBar();
    case kControlProgressBarProc:
      return progressBar();
    case kControlGroupBoxTextTitleProc:
      return groupBox(false);
    case kControlGroupBoxCheckBoxProc:
      return groupBox(true);
    case kControlClockTimeProc:
    case kControlClockTimeSecondsProc:
    case kControlClockDateProc:
      return clock(c, procID);
    case kControlTabLargeProc:
    case kControlTabSmallProc:
      // Only the small-tab ID picks small tabs; the clock and icon kinds are told which of their
      // IDs was used.
      return tabs(c, procID == kControlTabSmallProc);
    case kControlIconProc:
    case kControlIconNoTrackProc:
      return icon(c, initial, procID == kControlIconNoTrackProc);
    case kControlUserPaneProc:
      return userPane();
    default:
      return nullptr;
  }
}

OSStatus create(WindowRef window, const Rect* bounds, SInt16 procID, CFStringRef title, SInt32 value, SInt32 minimum,
                SInt32 maximum, ControlRef* outControl) {
  if (!window || !bounds || !outControl) return paramErr;
  *outControl = nullptr;
  auto text = macRomanOf(title);
  // Fails with paramErr when macRomanOf gives no text.
  if (!text) return paramErr;
  auto c = makeControl(window, *bounds, nullptr);
  c->title = *text;
  c->behaviour = behaviourFor(procID, *c, {value, minimum, maximum});
  // For an unknown procID, c goes out of scope and is freed without ever being installed or drawn.
  if (!c->behaviour) return paramErr;
  *outControl = install(std::move(c));
  return noErr;
}

}  // namespace platform::controls

ControlRef NewControl(WindowRef owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                      Boolean initiallyVisible, SInt16 initialValue, SInt16 minimumValue, SInt16 maximumValue,
                      SInt16 procID, SRefCon controlReference) {
  // Returns nullptr rather than an error code when the window or the bounds are missing.
  if (!owningWindow || !boundsRect) return nullptr;
  auto c = makeControl(owningWindow, *boundsRect, nullptr);
  c->title = pascalToString(controlTitle);
  // Visibility and refCon are set before install, which draws the control only when it shows.
  c->visible = initiallyVisible != 0;
  c->refCon = controlReference;
  c->behaviour = behaviourFor(procID, *c, {initialValue, minimumValue, maximumValue});
  if (!c->behaviour) return nullptr;
  return install(std::move(c));
}

ControlRef GetNewControl(SInt16 resourceID, WindowRef owningWindow) {
  Handle resource = GetResource(FOUR_CHAR_CODE("CNTL"), resourceID);
  if (!resource || !*resource) return nullptr;
  // The 'CNTL' data is read big-endian in this order: bounds top, left, bottom, right, value, a
  // visibility byte, a skipped byte, maximum before minimum, procID, a 32-bit refCon and a
  // length-prefixed title.
  BigEndianReader in(*resource, std::size_t(GetHandleSize(resource)));
  Rect bounds;
  bounds.top = in.i16();
  bounds.left = in.i16();
  bounds.bottom = in.i16();
  bounds.right = in.i16();
  SInt16 value = in.i16();
  bool visible = in.u8() != 0;
  in.skip(1);
  SInt16 maximum = in.i16();
  SInt16 minimum = in.i16();
  SInt16 procID = in.i16();
  auto refCon = SRefCon(std::uintptr_t(in.u32()));
  std::uint8_t titleLength = in.u8();
  std::span<const std::uint8_t> title = in.view(titleLength);
  // A single check after all the reads: a resource too short for any field yields nullptr.
  if (!in.ok()) return nullptr;
  Str255 pascalTitle;
  // The length is one byte, so the title always fits a Str255.
  setPascal(pascalTitle, std::string_view(reinterpret_cast<const char*>(title.data()), title.size()));
  // Minimum and maximum are passed back in NewControl's order.
  return NewControl(owningWindow, &bounds, pascalTitle, visible, value, minimum, maximum, procID, refCon);
}
