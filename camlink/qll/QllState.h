// What the qll interface keeps between the host's calls: whether the library
// is started, the host's last port choice, the FireWire models the host
// allows, the capture mode of remote shooting, the descriptor of the last
// open and the room of the host's device-list array. All of it belongs to the
// host's thread, one qll call at a time.
#pragma once

#include <atomic>
#include <vector>

#include "MacTypes.h"
#include "dialogs/PortSelection.h"

namespace camlink {

// Set by a start-up that succeeded and cleared by the shut-down; outside it
// the bracketed qll functions do nothing.
extern std::atomic<bool> gQllStarted;
// Set by every start-up that ran (also one that failed) and cleared by the
// shut-down: what that start built is still there to release.
extern bool gQllBuilt;

// The host's last port choice, restored by the close.
struct SelectChoice {
  SInt16 port = 0;
  SInt16 bps = 0;
  UInt8 cameraModelName[36] = {};  // length-prefixed
};
extern SelectChoice gSelectPort;
extern SInt16 gSelectLocatAddr;

// The FireWire models the host allows (36-byte length-prefixed names) and
// the flag that allows every model.
struct FWModelName {
  UInt8 name[36];
};
extern std::vector<FWModelName> gConnectOKList;
extern bool gConnectAllOK;

// Set by release-control code 10; 255 at start and after every close.
constexpr UInt8 kCaptureModeUnknown = 255;
constexpr UInt8 kCaptureModeExtendedParams = 0x20;
extern UInt8 gRMTAPI_CaptureMode;

// The descriptor of the last successful open, for the re-open of a driver
// port and the open camera's descriptor of kinds the port list lacks.
extern qlPortDescrip gOpenedPort;
extern bool gOpenedPortValid;

// The count of the host's latest counting call of the device list, which
// bounds the next filling call; -1 when there was none.
extern SInt16 gPluggedCountOffered;

// Back to the state before the first start-up.
void ResetQllState();

}  // namespace camlink
