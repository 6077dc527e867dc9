// Carbon events: handlers installed on windows and on the application for
// classes and kinds of events, called newest first, each able to pass the
// event on with CallNextEventHandler; timers on the main event loop; and the
// app-modal loop that runs a window until QuitAppModalLoopForWindow.
//
// The modal loop takes classic events from the Event Manager and hands them
// to the window's handlers as Carbon events: key presses as keyboard events,
// and a click released in a control that has a command ID as a command
// event from that control. Everything a handler leaves (eventNotHandledErr)
// goes to the standard window behaviour: keys to the focused control, Return
// and Enter to the default push button as a click on it. It blocks until an event comes or the next timer is due,
// on the platform clock: an idle loop uses no CPU, and under manual time the
// timers fire when a test advances the clock.
//
// Everything here belongs to the user-interface thread.
#pragma once

#include "AppleEvents.h"
#include "Controls.h"
#include "MacTypes.h"
#include "MacWindows.h"

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueEventTargetRef* EventTargetRef;
typedef struct OpaqueEventLoopRef* EventLoopRef;
typedef struct OpaqueEventLoopTimerRef* EventLoopTimerRef;

typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
typedef EventHandlerProcPtr EventHandlerUPP;
typedef void (*EventLoopTimerProcPtr)(EventLoopTimerRef inTimer, void* inUserData);
typedef EventLoopTimerProcPtr EventLoopTimerUPP;

inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }
inline void DisposeEventHandlerUPP(EventHandlerUPP) {}
inline EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc) { return proc; }
inline void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

// Seconds.
typedef double EventTime;
typedef EventTime EventTimeout;
typedef EventTime EventTimerInterval;
constexpr EventTime kEventDurationSecond = 1.0;
constexpr EventTime kEventDurationMillisecond = kEventDurationSecond / 1000;
constexpr EventTime kEventDurationNoWait = 0.0;
constexpr EventTime kEventDurationForever = -1.0;

enum : OSStatus {
  eventKindIncorrectErr = -9869,
  eventParameterNotFoundErr = -9870,
  eventNotHandledErr = -9874,
};

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};

// Classes and kinds.
enum : UInt32 {
  kEventClassCommand = FOUR_CHAR_CODE("cmds"),
  kEventClassKeyboard = FOUR_CHAR_CODE("keyb"),
  kEventClassWindow = FOUR_CHAR_CODE("wind"),
};
enum : UInt32 {
  kEventCommandProcess = 1,
  kEventRawKeyDown = 1,
  kEventRawKeyRepeat = 2,
  kEventRawKeyUp = 3,
};

// Parameter names and types.
typedef OSType EventParamName;
typedef OSType EventParamType;
enum : OSType {
  kEventParamDirectObject = FOUR_CHAR_CODE("----"),
  kEventParamKeyMacCharCodes = FOUR_CHAR_CODE("kchr"),
  kEventParamKeyCode = FOUR_CHAR_CODE("kcod"),
  kEventParamKeyModifiers = FOUR_CHAR_CODE("kmod"),
  typeHICommand = FOUR_CHAR_CODE("hcmd"),
  typeChar = FOUR_CHAR_CODE("TEXT"),
  typeUInt32 = FOUR_CHAR_CODE("magn"),
};

typedef struct OpaqueMenuRef* MenuRef;

// What a command event carries: the command ID of the control or menu item
// that sent it.
struct HICommand {
  UInt32 attributes;
  UInt32 commandID;
  struct {
    MenuRef menuRef;
    UInt16 menuItemIndex;
  } menu;
};

// The same record as the control, window or menu that sent it sees it;
// `attributes` tells which member of `source` is set.
struct HICommandExtended {
  UInt32 attributes;
  UInt32 commandID;
  union {
    ControlRef control;
    WindowRef window;
    struct {
      MenuRef menuRef;
      UInt16 menuItemIndex;
    } menu;
  } source;
};
static_assert(sizeof(HICommandExtended) == sizeof(HICommand));

enum : UInt32 {
  kHICommandFromMenu = 1 << 0,
  kHICommandFromControl = 1 << 1,
  kHICommandFromWindow = 1 << 2,
};

enum : UInt32 {
  kHICommandOK = FOUR_CHAR_CODE("ok  "),
  kHICommandCancel = FOUR_CHAR_CODE("not!"),
};

typedef UInt32 EventAttributes;
enum : EventAttributes { kEventAttributeNone = 0 };

// Events. `inAllocator` is not used. A new event holds one reference.
OSStatus CreateEvent(void* inAllocator, UInt32 inClassID, UInt32 inKind, EventTime inWhen, EventAttributes inAttributes,
                     EventRef* outEvent);
EventRef RetainEvent(EventRef inEvent);
void ReleaseEvent(EventRef inEvent);
UInt32 GetEventClass(EventRef inEvent);
UInt32 GetEventKind(EventRef inEvent);
// Seconds on the platform clock.
EventTime GetCurrentEventTime();
EventTime GetEventTime(EventRef inEvent);

// Stores a copy of `inSize` bytes under `inName` (replacing an earlier value).
OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, UInt32 inSize,
                           const void* inDataPtr);
// Copies the value into `outData` when it has `inDesiredType` (typeWildCard
// takes any) and fits in `inBufferSize` bytes. eventParameterNotFoundErr
// when there is no such parameter, errAEWrongDataType when it has another
// type, paramErr when it does not fit; nothing is written then. A NULL
// `outData` asks only for the type and size; `outActualType` and
// `outActualSize` may be NULL. (errAEWrongDataType and typeWildCard are the
// Apple Event Manager's.)
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, UInt32 inBufferSize, UInt32* outActualSize, void* outData);

// Targets: every window has one; events a window's handlers leave go on to
// the application's.
EventTargetRef GetWindowEventTarget(WindowRef inWindow);
EventTargetRef GetApplicationEventTarget();

// Installs a handler for the listed classes and kinds; the newest handler of
// a target is called first. `outRef` may be NULL.
OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef);
inline OSStatus InstallWindowEventHandler(WindowRef window, EventHandlerUPP handler, ItemCount numTypes,
                                          const EventTypeSpec* list, void* userData, EventHandlerRef* outRef) {
  return InstallEventHandler(GetWindowEventTarget(window), handler, numTypes, list, userData, outRef);
}
inline OSStatus InstallApplicationEventHandler(EventHandlerUPP handler, ItemCount numTypes, const EventTypeSpec* list,
                                               void* userData, EventHandlerRef* outRef) {
  return InstallEventHandler(GetApplicationEventTarget(), handler, numTypes, list, userData, outRef);
}
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);

// Inside a handler: the handlers after this one for the event (the target's
// older ones, then the application's), with their result;
// eventNotHandledErr when none takes it.
OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent);
// The target's handlers for the event, newest first, then the
// application's; the first result other than eventNotHandledErr, or
// eventNotHandledErr.
OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget);
// A command event with `inCommand` to the front window (the application
// when there is none).
OSStatus ProcessHICommand(const HICommand* inCommand);

// Timers on the main event loop: the first call after `inFireDelay` seconds,
// then every `inInterval` seconds (0: once). They fire only while a loop of
// this toolbox waits (RunAppModalLoopForWindow), on its thread.
EventLoopRef GetMainEventLoop();
EventLoopRef GetCurrentEventLoop();
OSStatus InstallEventLoopTimer(EventLoopRef inEventLoop, EventTimerInterval inFireDelay, EventTimerInterval inInterval,
                               EventLoopTimerUPP inTimerProc, void* inTimerData, EventLoopTimerRef* outTimer);
OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer);
// The next call `inNextFire` seconds from now (kEventDurationForever: never,
// until set again).
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef inTimer, EventTimerInterval inNextFire);

// Runs events for `inWindow` until QuitAppModalLoopForWindow(inWindow) is
// called (by one of its handlers or timers); shows and selects the window.
// Clicks in the window go to its controls; a control with a command ID
// (SetControlCommandID) that is clicked sends kEventCommandProcess with an
// HICommandExtended from that control.
// paramErr for a NULL window.
OSStatus RunAppModalLoopForWindow(WindowRef inWindow);
// Ends the modal loop of that window when the current event is done;
// paramErr when no loop runs for it.
OSStatus QuitAppModalLoopForWindow(WindowRef inWindow);
