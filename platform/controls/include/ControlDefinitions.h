// The kinds of control: classic definition IDs (NewControl, 'CNTL'), the
// creation calls, and the data tags each kind answers (SetControlData,
// GetControlData).
#pragma once

#include "Controls.h"
#include "CoreFoundation/CFString.h"
#include "DateTimeUtils.h"
#include "Menus.h"
#include "TextEdit.h"

// ---- Classic definition IDs --------------------------------------------------

enum : SInt16 {
  pushButProc = 0,
  checkBoxProc = 1,
  radioButProc = 2,
  scrollBarProc = 16,
  kControlSliderProc = 48,
  kControlProgressBarProc = 80,
  kControlTabLargeProc = 128,
  kControlTabSmallProc = 129,
  kControlGroupBoxTextTitleProc = 160,
  kControlGroupBoxCheckBoxProc = 161,  // its title a check box: the value, 0, 1 or 2 (mixed)
  kControlClockTimeProc = 240,         // hours and minutes
  kControlClockTimeSecondsProc = 241,  // hours, minutes and seconds
  kControlClockDateProc = 242,         // month, day and year
  kControlUserPaneProc = 256,
  kControlEditTextProc = 272,
  kControlStaticTextProc = 288,
  kControlIconProc = 320,         // an icon suite that tracks like a button
  kControlIconNoTrackProc = 321,  // an icon suite that does not track
  kControlPushButtonProc = 368,
  kControlCheckBoxProc = 369,
  kControlRadioButtonProc = 370,
  // The value changes when the control is clicked (TrackControl): a check
  // box flips, a radio button turns on.
  kControlCheckBoxAutoToggleProc = 371,
  kControlRadioButtonAutoToggleProc = 372,
  popupMenuProc = 1008,
};

// For NewControl on a pop-up menu button: the minimum is the menu's ID, the
// maximum the title's width in pixels (0: no title), and the value the item
// shown. Tabs: the value is the selected tab, the maximum the tab count.
// Clocks: value, minimum and maximum are plain numbers the clock keeps.

// ---- Values -------------------------------------------------------------------

enum : SInt32 {
  kControlCheckBoxUncheckedValue = 0,
  kControlCheckBoxCheckedValue = 1,
  kControlCheckBoxMixedValue = 2,  // drawn with a dash
  kControlRadioButtonUncheckedValue = 0,
  kControlRadioButtonCheckedValue = 1,
  kControlRadioButtonMixedValue = 2,
};

// ---- Data tags -----------------------------------------------------------------

enum : ResType {
  // Push button: Boolean, drawn with the thick default ring.
  kControlPushButtonDefaultTag = FOUR_CHAR_CODE("dflt"),
  // Static and edit text: the text as a CFStringRef (set: copied; get: a new
  // string the caller releases), or as MacRoman bytes.
  kControlStaticTextCFStringTag = FOUR_CHAR_CODE("cfst"),
  kControlEditTextCFStringTag = FOUR_CHAR_CODE("cfst"),
  kControlStaticTextTextTag = FOUR_CHAR_CODE("text"),
  kControlEditTextTextTag = FOUR_CHAR_CODE("text"),
  // Edit text: ControlEditTextSelectionRec; the TEHandle (get only).
  kControlEditTextSelectionTag = FOUR_CHAR_CODE("sele"),
  kControlEditTextTEHandleTag = FOUR_CHAR_CODE("than"),
  // Static text and edit text, and any control's title: ControlFontStyleRec.
  kControlFontStyleTag = FOUR_CHAR_CODE("font"),
  // Clock: LongDateRec (the date and time shown); Boolean (follows the time).
  kControlClockLongDateTag = FOUR_CHAR_CODE("date"),
  kControlClockAnimatingTag = FOUR_CHAR_CODE("anim"),
  // Tabs: ControlTabInfoRec of the tab given as the part (1-based).
  kControlTabInfoTag = FOUR_CHAR_CODE("tabi"),
  // Pop-up menu button: MenuRef (set: the button shows that menu); SInt16.
  kControlPopupButtonMenuHandleTag = FOUR_CHAR_CODE("mhan"),
  kControlPopupButtonMenuIDTag = FOUR_CHAR_CODE("mnid"),
  // Progress bar: Boolean (a barber pole without a value).
  kControlProgressBarIndeterminateTag = FOUR_CHAR_CODE("inde"),
  // Slider and scroll bar: ControlActionUPP called while live tracking.
  kControlLiveTrackingProcTag = FOUR_CHAR_CODE("ltrk"),
  // User pane: its procedures.
  kControlUserPaneDrawProcTag = FOUR_CHAR_CODE("draw"),
  kControlUserPaneHitTestProcTag = FOUR_CHAR_CODE("hitt"),
  kControlUserPaneTrackingProcTag = FOUR_CHAR_CODE("trak"),
  kControlUserPaneKeyDownProcTag = FOUR_CHAR_CODE("keyd"),
  kControlUserPaneFocusProcTag = FOUR_CHAR_CODE("foci"),
  // Icon control: the icon suite's resource ID (SInt16).
  kControlIconResourceIDTag = FOUR_CHAR_CODE("ires"),
};

struct ControlEditTextSelectionRec {
  SInt16 selStart;
  SInt16 selEnd;
};

// Which fields apply: any of the flags below.
enum : SInt16 {
  kControlUseFontMask = 0x0001,
  kControlUseFaceMask = 0x0002,
  kControlUseSizeMask = 0x0004,
  kControlUseJustMask = 0x0040,
};
struct ControlFontStyleRec {
  SInt16 flags;
  SInt16 font;
  SInt16 size;
  SInt16 style;
  SInt16 mode;
  SInt16 just;  // teFlushLeft, teCenter, teFlushRight
  RGBColor foreColor;
  RGBColor backColor;
};

// One tab's icon suite (0: none) and title. Version 0 is the only one.
struct ControlTabInfoRec {
  SInt16 version;
  SInt16 iconSuiteID;
  Str255 name;
};
enum : SInt16 { kControlTabInfoVersionZero = 0 };

typedef UInt16 ControlTabSize;
enum : ControlTabSize {
  kControlTabSizeLarge = 0,
  kControlTabSizeSmall = 1,
};
typedef UInt16 ControlTabDirection;
enum : ControlTabDirection { kControlTabDirectionNorth = 0 };
struct ControlTabEntry {
  SInt16 iconSuiteID;
  CFStringRef name;
  Boolean enabled;
};

typedef UInt16 ControlClockType;
enum : ControlClockType {
  kControlClockTypeHourMinute = 0,
  kControlClockTypeHourMinuteSecond = 1,
  kControlClockTypeMonthDayYear = 3,
};
typedef UInt32 ControlClockFlags;
enum : ControlClockFlags {
  kControlClockFlagStandard = 0,
  kControlClockNoFlags = 0,
  kControlClockFlagDisplayOnly = 1,  // shows, takes no focus
  kControlClockFlagLive = 2,         // follows the time (as 'anim' true)
};

// User pane procedures.
typedef void (*ControlUserPaneDrawProcPtr)(ControlRef control, SInt16 part);
typedef ControlPartCode (*ControlUserPaneHitTestProcPtr)(ControlRef control, Point where);
typedef ControlPartCode (*ControlUserPaneTrackingProcPtr)(ControlRef control, Point startPt,
                                                          ControlActionUPP actionProc);
typedef ControlPartCode (*ControlUserPaneKeyDownProcPtr)(ControlRef control, SInt16 keyCode, SInt16 charCode,
                                                         SInt16 modifiers);
typedef ControlPartCode (*ControlUserPaneFocusProcPtr)(ControlRef control, ControlPartCode action);
typedef ControlUserPaneDrawProcPtr ControlUserPaneDrawUPP;
typedef ControlUserPaneHitTestProcPtr ControlUserPaneHitTestUPP;
typedef ControlUserPaneTrackingProcPtr ControlUserPaneTrackingUPP;
typedef ControlUserPaneKeyDownProcPtr ControlUserPaneKeyDownUPP;
typedef ControlUserPaneFocusProcPtr ControlUserPaneFocusUPP;

typedef UInt32 ControlSliderOrientation;
enum : ControlSliderOrientation {
  kControlSliderPointsDownOrRight = 0,
};

// ---- Creation calls (bounds in the window's local coordinates) ------------------
// Each answers noErr and the new control, paramErr for a missing window or
// output, memFullErr when memory runs out. Controls are made visible.

OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, ControlRef* outControl);
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl);
OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text, Boolean isPassword,
                               Boolean useInlineInputMethod, const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt16 menuID,
                                  Boolean variableWidth, SInt16 titleWidth, SInt16 titleJustification, Style titleStyle,
                                  ControlRef* outControl);
OSStatus CreateSliderControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum, SInt32 maximum,
                             ControlSliderOrientation orientation, UInt16 numTickMarks, Boolean liveTracking,
                             ControlActionUPP liveTrackingProc, ControlRef* outControl);
OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum, SInt32 maximum,
                                SInt32 viewSize, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl);
OSStatus CreateClockControl(WindowRef window, const Rect* boundsRect, ControlClockType clockType,
                            ControlClockFlags clockFlags, ControlRef* outControl);
OSStatus CreateTabsControl(WindowRef window, const Rect* boundsRect, ControlTabSize size, ControlTabDirection direction,
                           UInt16 numTabs, const ControlTabEntry* tabArray, ControlRef* outControl);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, Boolean primary,
                               ControlRef* outControl);
OSStatus CreateProgressBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                  SInt32 maximum, Boolean indeterminate, ControlRef* outControl);
// An icon suite button showing 'iclR'/'icsR' iconSuiteID.
OSStatus CreateIconControl(WindowRef window, const Rect* boundsRect, SInt16 iconSuiteID, Boolean dontTrack,
                           ControlRef* outControl);
OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, UInt32 features, ControlRef* outControl);

// ---- Titles as CFStrings --------------------------------------------------------

OSStatus SetControlTitleWithCFString(ControlRef inControl, CFStringRef inString);
// A new string the caller releases.
OSStatus CopyControlTitleAsCFString(ControlRef inControl, CFStringRef* outString);

// ---- Pop-up menu buttons ---------------------------------------------------------

MenuRef GetControlPopupMenuHandle(ControlRef control);
void SetControlPopupMenuHandle(ControlRef control, MenuRef popupMenu);
