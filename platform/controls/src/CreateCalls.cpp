// The creation calls of each kind.
#include "Create.h"
#include "MacErrors.h"
#include "TagData.h"

using namespace platform::controls;

OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, ControlRef* outControl) {
  // A push button holds 0 within the range 0...1.
  return create(window, boundsRect, pushButProc, title, 0, 0, 1, outControl);
}

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl) {
  // The range 0...2 leaves room for kControlCheckBoxMixedValue, and an initialValue outside it is
  // clamped to it.
  OSStatus status = create(window, boundsRect, checkBoxProc, title, initialValue, 0, 2, outControl);
  // create has no auto-toggle parameter, so the flag is set afterwards. This happens only on
  // success, because *outControl is null otherwise.
  if (status == noErr) toControl(*outControl)->autoToggle = autoToggle != 0;
  return status;
}

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl) {
  // Uses the same range and auto-toggle handling as the check box.
  OSStatus status = create(window, boundsRect, radioButProc, title, initialValue, 0, 2, outControl);
  if (status == noErr) toControl(*outControl)->autoToggle = autoToggle != 0;
  return status;
}

OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl) {
  // Made with no title and an empty range; the text goes in as control data instead.
  OSStatus status = create(window, boundsRect, kControlStaticTextProc, nullptr, 0, 0, 0, outControl);
  if (status != noErr) return status;
  // The style is set before the text, and only the text's status becomes the result.
  if (style) SetControlData(*outControl, kControlNoPart, kControlFontStyleTag, sizeof(*style), style);
  // The data is the CFStringRef itself: its size and the address of the local variable holding it.
  if (text) status = SetControlData(*outControl, kControlNoPart, kControlStaticTextCFStringTag, sizeof(text), &text);
  return status;
}

OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text, Boolean /*isPassword*/,
                               Boolean /*useInlineInputMethod*/, const ControlFontStyleRec* style,
                               ControlRef* outControl) {
  // Follows the same order as static text: style first, then the text under the edit-text tag.
  OSStatus status = create(window, boundsRect, kControlEditTextProc, nullptr, 0, 0, 0, outControl);
  if (status != noErr) return status;
  if (style) SetControlData(*outControl, kControlNoPart, kControlFontStyleTag, sizeof(*style), style);
  if (text) status = SetControlData(*outControl, kControlNoPart, kControlEditTextCFStringTag, sizeof(text), &text);
  return status;
}
