// The PTP link is not built yet: no PTP camera can be opened, so the device
// watcher reports the failure to the creator of the device task, and nothing
// is ever open to close or read.
#include "usb/PTPLink.h"

namespace camlink {

namespace {
constexpr SInt32 kNoUsableInterface = -2;
constexpr SInt32 kBadArgument = -1;
constexpr IOReturn kNoOpenCamera = -1;
}  // namespace

PTPInfo gPTPInfo;

SInt32 PTP_OpenCamera(PTPInfo* info) { return info ? kNoUsableInterface : kBadArgument; }

void PTP_CloseCamera() {}

IOReturn ReadInterruptPTP_X(void*, UInt32, IOAsyncCallback1) { return kNoOpenCamera; }

}  // namespace camlink
