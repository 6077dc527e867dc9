#include "ptp/PTPConnection.h"

#include "usb/USBRuntime.h"

namespace camlink {

PTPDataBlock gPTPBlock;
USBInfoBlock_X gUSBInfo;

namespace {

constexpr SInt32 kNoUsableInterface = -2;

const PTPLinkEntries kPTPUSBLink = {
    .PTP_OpenCamera = PTP_OpenCamera,
    .PTP_CloseCamera = PTP_CloseCamera,
    .ReadInterruptPTP_X = ReadInterruptPTP_X,
};

}  // namespace

SInt32 PTP_OpenCamera(PTPInfo* info) {
  if (!info) return kPTPBadArgument;
  InitPTP_X(&gUSBInfo, info);
  SInt32 opened = OpenPTPInterface(&gUSBInfo, &gPTPBlock.maxPacketSize);
  info->intf = gUSBInfo.intf;
  if (opened == 0) return 0;
  // A camera that left the bus while it opened says so; the device task
  // tells the opener at once.
  return CameraLeftBus(opened) ? opened : kNoUsableInterface;
}

void PTP_CloseCamera() { TermPTP_X(&gUSBInfo); }

USBInfoBlock_X* PTP_GetUSBInfo() { return &gUSBInfo; }

void InstallPTPUSBLink() { InstallPTPLink(&kPTPUSBLink); }

}  // namespace camlink
