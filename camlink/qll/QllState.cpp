/*
 * Defines the qll state with its start-up values, and ResetQllState writes those same values back,
 * so any field added here needs a matching line in the reset.
 */
#include "qll/QllState.h"

namespace camlink {

std::atomic<bool> gQllStarted{false};
bool gQllBuilt = false;
SelectChoice gSelectPort;
SInt16 gSelectLocatAddr = 0;
std::vector<FWModelName> gConnectOKList;
bool gConnectAllOK = false;
UInt8 gRMTAPI_CaptureMode = kCaptureModeUnknown;
qlPortDescrip gOpenedPort{};
bool gOpenedPortValid = false;
SInt16 gPluggedCountOffered = -1;

void ResetQllState() {
  gQllStarted = false;
  gQllBuilt = false;
  gSelectPort = SelectChoice{};
  gSelectLocatAddr = 0;
  gConnectOKList.clear();
  gConnectAllOK = false;
  gRMTAPI_CaptureMode = kCaptureModeUnknown;
  gOpenedPort = qlPortDescrip{};
  gOpenedPortValid = false;
  gPluggedCountOffered = -1;
}

}  // namespace camlink
