// The Control Manager: buttons, check boxes, sliders, text fields and the
// other controls of a window, drawn into the window's port and tracked with
// the mouse.
//
// A window keeps its controls in the order they were made; they draw in that
// order (DrawControls) and are hit-tested front (newest) first. A control may
// be embedded in another (EmbedControl): it then shows only while its
// container shows, and goes with it when the container is disposed of.
// Disposing of a window disposes of its controls.
//
// The kinds of control and their creation calls, part codes and data tags
// are in ControlDefinitions.h.
//
// The Control Manager belongs to the user-interface thread, as the Window
// Manager does.
#pragma once

#include "Events.h"
#include "MacTypes.h"
#include "MacWindows.h"
#include "QuickDraw.h"

typedef struct OpaqueControlRef* ControlRef;
typedef ControlRef ControlHandle;

typedef SInt16 ControlPartCode;
constexpr ControlPartCode kControlNoPart = 0;
constexpr ControlPartCode kControlLabelPart = 1;
constexpr ControlPartCode kControlMenuPart = 2;
constexpr ControlPartCode kControlEditTextPart = 5;
constexpr ControlPartCode kControlIconPart = 7;
constexpr ControlPartCode kControlClockPart = 8;
constexpr ControlPartCode kControlButtonPart = 10;
constexpr ControlPartCode kControlCheckBoxPart = 11;
constexpr ControlPartCode kControlRadioButtonPart = 12;
constexpr ControlPartCode kControlUpButtonPart = 20;
constexpr ControlPartCode kControlDownButtonPart = 21;
constexpr ControlPartCode kControlPageUpPart = 22;
constexpr ControlPartCode kControlPageDownPart = 23;
constexpr ControlPartCode kControlTabPart = 30;  // a click on a tab of a tabs control
constexpr ControlPartCode kControlIndicatorPart = 129;
constexpr ControlPartCode kControlDisabledPart = 254;
constexpr ControlPartCode kControlInactivePart = 255;
constexpr ControlPartCode kControlFocusNoPart = 0;
constexpr ControlPartCode kControlFocusNextPart = -1;
constexpr ControlPartCode kControlFocusPrevPart = -2;

// The classic part names.
constexpr ControlPartCode inButton = kControlButtonPart;
constexpr ControlPartCode inCheckBox = kControlCheckBoxPart;
constexpr ControlPartCode inUpButton = kControlUpButtonPart;
constexpr ControlPartCode inDownButton = kControlDownButtonPart;
constexpr ControlPartCode inPageUp = kControlPageUpPart;
constexpr ControlPartCode inPageDown = kControlPageDownPart;
constexpr ControlPartCode inThumb = kControlIndicatorPart;

// The Control Manager's statuses.
constexpr OSErr errInvalidPartCode = -30588;
constexpr OSErr errControlNotFound = -30584;  // no control of the window has that ID
constexpr OSErr errDataNotSupported = -30591;
constexpr OSErr errControlDoesntSupportFocus = -30592;
constexpr OSErr errControlIsNotEmbedder = -30590;
constexpr OSErr errDataSizeMismatch = -30598;
constexpr OSErr controlHandleInvalidErr = -30599;

// Called while the mouse is held in a control (TrackControl), with the part
// under the mouse; for sliders and scroll bars whenever the value changed
// (part kControlIndicatorPart) and, for arrows and pages, once per tick
// while held. The "UPP" is the function itself.
typedef void (*ControlActionProcPtr)(ControlRef theControl, ControlPartCode partCode);
typedef ControlActionProcPtr ControlActionUPP;
inline ControlActionUPP NewControlActionUPP(ControlActionProcPtr proc) { return proc; }
inline void DisposeControlActionUPP(ControlActionUPP) {}
// As the action procedure: TrackControl then moves the indicator itself and
// calls the control's live-tracking procedure (sliders, scroll bars).
#define kControlActionProcAuto (reinterpret_cast<ControlActionUPP>(-1))

struct ControlID {
  OSType signature;
  SInt32 id;
};

// ---- Making and disposing ------------------------------------------------------

// A control of the classic definition `procID` (ControlDefinitions.h) in
// `owningWindow`, with bounds in the window's local coordinates; drawn at
// once when visible. nullptr for an unknown procID.
ControlRef NewControl(WindowRef owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                      Boolean initiallyVisible, SInt16 initialValue, SInt16 minimumValue, SInt16 maximumValue,
                      SInt16 procID, SRefCon controlReference);
// A control from the 'CNTL' resource `resourceID`: bounds (8 bytes), value,
// visible (1 byte) and a filler byte, maximum, minimum, procID, refCon (4
// bytes) and the title (length byte and characters), big-endian. nullptr
// when the resource is missing or shorter than it says.
ControlRef GetNewControl(SInt16 resourceID, WindowRef owningWindow);
void DisposeControl(ControlRef theControl);
// Disposes of every control of the window.
void KillControls(WindowRef theWindow);

// ---- Drawing --------------------------------------------------------------------

// Draws the control (and what is embedded in it) when it shows.
void Draw1Control(ControlRef theControl);
void DrawControls(WindowRef theWindow);
// Draws the controls whose bounds meet the region (local coordinates).
void UpdateControls(WindowRef window, RgnHandle updateRegion);
// Lets animating controls (clocks following the time) redraw themselves and
// the focused edit text control blink its caret. Call from the event loop.
void IdleControls(WindowRef inWindow);

// ---- State ------------------------------------------------------------------------

// 0: normal; 1 to 253: that part is pressed (drawn highlighted); 254
// (kControlDisabledPart) and 255 (kControlInactivePart): dimmed and deaf to
// the mouse. Redraws.
void HiliteControl(ControlRef theControl, ControlPartCode hiliteState);
// The value given to HiliteControl; 255 while deactivated, 254 while disabled.
ControlPartCode GetControlHilite(ControlRef theControl);
Boolean IsControlHilited(ControlRef theControl);

void ShowControl(ControlRef theControl);
void HideControl(ControlRef theControl);
OSErr SetControlVisibility(ControlRef inControl, Boolean inIsVisible, Boolean inDoDraw);
// Its own visibility and that of every control it is embedded in.
Boolean IsControlVisible(ControlRef inControl);

OSErr ActivateControl(ControlRef inControl);
OSErr DeactivateControl(ControlRef inControl);
Boolean IsControlActive(ControlRef inControl);
OSStatus EnableControl(ControlRef inControl);
OSStatus DisableControl(ControlRef inControl);
Boolean IsControlEnabled(ControlRef inControl);

// ---- Values -------------------------------------------------------------------------

// The 16-bit calls pin 32-bit settings to the 16-bit range. A value is kept
// within minimum...maximum; a new minimum or maximum pins the others. Redraw
// when the control shows.
SInt16 GetControlValue(ControlRef theControl);
void SetControlValue(ControlRef theControl, SInt16 newValue);
SInt16 GetControlMinimum(ControlRef theControl);
void SetControlMinimum(ControlRef theControl, SInt16 newMinimum);
SInt16 GetControlMaximum(ControlRef theControl);
void SetControlMaximum(ControlRef theControl, SInt16 newMaximum);
SInt32 GetControl32BitValue(ControlRef theControl);
void SetControl32BitValue(ControlRef theControl, SInt32 newValue);
SInt32 GetControl32BitMinimum(ControlRef theControl);
void SetControl32BitMinimum(ControlRef theControl, SInt32 newMinimum);
SInt32 GetControl32BitMaximum(ControlRef theControl);
void SetControl32BitMaximum(ControlRef theControl, SInt32 newMaximum);
// Scroll bars: the visible part of what they scroll, for the thumb's size.
SInt32 GetControlViewSize(ControlRef theControl);
void SetControlViewSize(ControlRef theControl, SInt32 newViewSize);

// ---- Titles, references, IDs, bounds ----------------------------------------------------

void SetControlTitle(ControlRef theControl, ConstStr255Param title);
void GetControlTitle(ControlRef theControl, Str255 title);
SRefCon GetControlReference(ControlRef theControl);
void SetControlReference(ControlRef theControl, SRefCon data);
OSStatus SetControlID(ControlRef inControl, const ControlID* inID);
OSStatus GetControlID(ControlRef inControl, ControlID* outID);
// The command a click on the control sends to its window's handlers in an
// app-modal loop (0: none). paramErr for a NULL control or out-pointer.
OSStatus SetControlCommandID(ControlRef inControl, UInt32 inCommandID);
OSStatus GetControlCommandID(ControlRef inControl, UInt32* outCommandID);
// The first control of the window (in the order they were made) with that
// signature and id; errControlNotFound when none has it.
OSStatus GetControlByID(WindowRef inWindow, const ControlID* inID, ControlRef* outControl);
WindowRef GetControlOwner(ControlRef inControl);
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
void MoveControl(ControlRef theControl, SInt16 h, SInt16 v);
void SizeControl(ControlRef theControl, SInt16 w, SInt16 h);

// ---- The window's default and cancel buttons ---------------------------------------------

// The push button Return and Enter press (it shows the default ring; the
// one before loses it) and the one Escape presses; NULL for none. paramErr
// when the control is not the window's.
OSStatus SetWindowDefaultButton(WindowRef inWindow, ControlRef inControl);
OSStatus SetWindowCancelButton(WindowRef inWindow, ControlRef inControl);
OSStatus GetWindowDefaultButton(WindowRef inWindow, ControlRef* outControl);
OSStatus GetWindowCancelButton(WindowRef inWindow, ControlRef* outControl);

// ---- Embedding -------------------------------------------------------------------------

OSErr EmbedControl(ControlRef inControl, ControlRef inContainer);
// nullptr (and errControlIsNotEmbedder) when the control is not embedded.
OSErr GetSuperControl(ControlRef inControl, ControlRef* outParent);
OSErr CountSubControls(ControlRef inControl, UInt16* outNumChildren);
OSErr GetIndexedSubControl(ControlRef inControl, UInt16 inIndex, ControlRef* outSubControl);

// ---- Data tags ---------------------------------------------------------------------------

// The kind-specific data of ControlDefinitions.h. errDataNotSupported for a
// tag the control's kind does not have; errDataSizeMismatch when the size
// does not fit the tag's data.
OSErr SetControlData(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size inSize, const void* inData);
// Copies at most inBufferSize bytes; outActualSize (may be nullptr) gets the
// data's whole size.
OSErr GetControlData(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size inBufferSize, void* inBuffer,
                     Size* outActualSize);
OSErr GetControlDataSize(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size* outMaxSize);

// ---- Mouse ---------------------------------------------------------------------------------

// The part of the frontmost shown, active, enabled control under `testPoint`
// (local coordinates of the window), and that control.
ControlPartCode FindControl(Point testPoint, WindowRef theWindow, ControlRef* theControl);
// The part of the control under the point, or kControlNoPart.
ControlPartCode TestControl(ControlRef theControl, Point testPoint);
// Follows the mouse while its button is held, pressing the part under it,
// and answers the part it was released in (kControlNoPart when released
// outside). Check boxes and radio buttons made with auto-toggle change their
// value; sliders and scroll bars move their value as the mouse drags.
ControlPartCode TrackControl(ControlRef theControl, Point startPoint, ControlActionUPP actionProc);
// TrackControl that also gives keyboard focus to a control that takes it.
ControlPartCode HandleControlClick(ControlRef inControl, Point inWhere, EventModifiers inModifiers,
                                   ControlActionUPP inAction);

// ---- Keyboard focus ------------------------------------------------------------------------

// Edit text and clock controls take the focus. kControlFocusNoPart clears it;
// errControlDoesntSupportFocus for a control that cannot take it.
OSErr SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart);
OSErr GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl);
OSErr ClearKeyboardFocus(WindowRef inWindow);
// The next (or previous) shown, active control that takes the focus, in the
// order the controls were made, wrapping around.
OSErr AdvanceKeyboardFocus(WindowRef inWindow);
OSErr ReverseKeyboardFocus(WindowRef inWindow);
// A key for the control (normally the focused one): edit text edits, clocks
// change their fields. Answers the part that took it, or kControlNoPart.
ControlPartCode HandleControlKey(ControlRef inControl, SInt16 inKeyCode, SInt16 inCharCode, EventModifiers inModifiers);
