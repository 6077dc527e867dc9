// The Window Manager: windows on one screen, in one front-to-back list, each
// with a port that draws into its own pixel buffer.
//
// Because every window keeps its own pixels, moving a window or uncovering it
// needs no redrawing: its update region grows only when the window is made
// (all of its content), when SizeWindow uncovers new content, and by
// InvalRect and its kin. Update events go to the frontmost visible window with
// a non-empty update region; BeginUpdate limits drawing to that region and
// empties it, EndUpdate lifts the limit.
//
// The active window is always the frontmost visible one. When that changes,
// the old one gets a deactivate event and the new one an activate event (a
// newer change replaces a pending event of the same kind).
//
// The screen is kScreenWidth x kScreenHeight pixels (platform/quickdraw/
// Screen.h) with a menu bar kMenuBarHeight high along its top; the desktop
// (gray region) is the rest. Frames are drawn by the Window Manager around
// the content when the screen is composed (platform/windows/Screen.h).
//
// The Window Manager belongs to the user-interface thread.
#pragma once

#include "Events.h"
#include "MacTypes.h"
#include "QuickDraw.h"

typedef struct OpaqueWindowPtr* WindowRef;
typedef WindowRef WindowPtr;

// The window is put in front of all others.
#define kFirstWindowOfClass (reinterpret_cast<WindowRef>(-1))

// The longest side of a window's content, in pixels: four screens wide.
constexpr int kLargestWindowSide = 4096;

// Window definitions (procID) and the frames they draw.
enum : SInt16 {
  documentProc = 0,     // title bar with close box, 1-pixel border, shadow
  dBoxProc = 1,         // modal dialog or alert: double border, no title bar
  plainDBox = 2,        // 1-pixel border
  altDBoxProc = 3,      // 1-pixel border and a 2-pixel shadow
  noGrowDocProc = 4,    // as documentProc
  movableDBoxProc = 5,  // movable modal dialog: title bar without close box
};

// Window kinds (GetWindowKind): a user window unless its maker says otherwise.
enum : SInt16 {
  dialogKind = 2,
  userKind = 8,
};

// FindWindow's answers.
typedef SInt16 WindowPartCode;
enum : WindowPartCode {
  inDesk = 0,
  inMenuBar = 1,
  inContent = 3,
  inDrag = 4,
  inGoAway = 6,
  // The frame of a window that cannot be dragged.
  inStructure = 15,
};

typedef UInt16 WindowRegionCode;
enum : WindowRegionCode {
  kWindowStructureRgn = 32,
  kWindowContentRgn = 33,
};

// `boundsRect` is the content in global coordinates; `behind` places the
// window behind that one (nullptr: at the back; kFirstWindowOfClass: in
// front). `wStorage` is not used: the Window Manager allocates its windows.
// nullptr when either side of the content is longer than kLargestWindowSide
// or memory runs out.
WindowRef NewCWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID,
                     WindowRef behind, Boolean goAwayFlag, SRefCon refCon);
void DisposeWindow(WindowRef window);

void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);
// Brings the window to the front (it then becomes active if visible).
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);
// The frontmost visible window, or nullptr.
WindowRef FrontWindow();

// Moves the content's top-left corner to (hGlobal, vGlobal); with `front`,
// also selects the window.
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front);
// New content size (each side limited to 0 ... kLargestWindowSide); content
// that appears is added to the update region when fUpdate is true.
void SizeWindow(WindowRef window, short w, short h, Boolean fUpdate);
// Follows the mouse while its button is held, showing the frame's outline,
// and moves the window by the distance the mouse went when it is released
// inside boundsRect (global coordinates); released outside, nothing moves.
// Selects the window unless the command key was down.
void DragWindow(WindowRef window, Point startPt, const Rect* boundsRect);
// True when the mouse is released inside the close box it was pressed in.
Boolean TrackGoAway(WindowRef window, Point thePt);

// The part of the screen at `thePoint` (global) and the window there (nullptr
// on the desk and the menu bar).
WindowPartCode FindWindow(Point thePoint, WindowRef* window);

void SetWTitle(WindowRef window, ConstStr255Param title);
void GetWTitle(WindowRef window, Str255 title);
void SetWRefCon(WindowRef window, SRefCon data);
SRefCon GetWRefCon(WindowRef window);
SInt16 GetWindowKind(WindowRef window);
void SetWindowKind(WindowRef window, SInt16 kind);

CGrafPtr GetWindowPort(WindowRef window);
// SetPort(GetWindowPort(window)).
void SetPortWindowPort(WindowRef window);
// nullptr for a port that is not a window's.
WindowRef GetWindowFromPort(CGrafPtr port);
// The content in the window's local coordinates.
Rect* GetWindowPortBounds(WindowRef window, Rect* bounds);
// The frame and content (kWindowStructureRgn) or the content alone, global.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds);

// Update regions. The classic calls work on the current port's window and
// take local coordinates of that port.
void InvalRect(const Rect* badRect);
void ValidRect(const Rect* goodRect);
void InvalRgn(RgnHandle badRgn);
void ValidRgn(RgnHandle goodRgn);
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);
OSStatus InvalWindowRgn(WindowRef window, RgnHandle region);
void BeginUpdate(WindowRef window);
void EndUpdate(WindowRef window);

// The desktop: the screen without the menu bar. Owned by the Window Manager.
RgnHandle GetGrayRgn();
