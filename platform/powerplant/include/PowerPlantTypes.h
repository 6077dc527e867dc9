// The framework's basic types and the messages and commands it defines
// itself.
#pragma once

#include "MacTypes.h"

typedef SInt32 PaneIDT;         // a pane's four-character ID, also its message
typedef SInt32 MessageT;        // what a broadcaster tells its listeners
typedef SInt32 CommandT;        // what a commander obeys
typedef FourCharCode ClassIDT;  // the registered class of a stream object
typedef SInt16 ResIDT;
typedef SInt32 ExceptionCode;

constexpr PaneIDT PaneIDT_Undefined = 0;
constexpr MessageT msg_Nothing = 0;
constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;
// Sent by a broadcaster's destructor; the parameter is the broadcaster.
constexpr MessageT msg_BroadcasterDied = -1;

constexpr CommandT cmd_Nothing = 0;
constexpr CommandT cmd_Quit = 10;
constexpr CommandT cmd_Close = 4;
// The edit commands of text fields (their Command keys: X, C, V, A).
constexpr CommandT cmd_Cut = 12;
constexpr CommandT cmd_Copy = 13;
constexpr CommandT cmd_Paste = 14;
constexpr CommandT cmd_SelectAll = 16;
