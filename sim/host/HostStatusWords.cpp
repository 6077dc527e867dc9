// Every status the host can meet, in words: the library's public codes
// (what its conversion gives, PTP response codes included once mapped), the
// platform codes it passes on unchanged, and the emulated reflex drivers'
// own statuses, which reach the host as the driver gave them.
#include <cstdio>
#include <string>

#include "HostSession.h"
#include "IOKit/IOReturn.h"
#include "IOKit/usb/USB.h"
#include "sim/ReflexWorld.h"

namespace sim::host {
namespace {

namespace reflex = sim::reflex;

// A compact camera's bulk transfer that failed or whose time-out passed:
// the camera did not answer.
constexpr camlink::qlError kTransferFailed = camlink::qlError(-3);

struct StatusWord {
  camlink::qlError code;
  const char* text;
};
constexpr StatusWord kStatusWords[] = {
    // The library's codes.
    {camlink::kQLCameraFailed, "the camera could not do it"},
    {camlink::kQLResourcesUnavailable, "the library is short of memory or not started"},
    {camlink::kQLCameraCancelled, "the camera cancelled the operation"},
    {camlink::kQLNotSupported, "this camera does not offer it"},
    {camlink::kQLObjectRefused, "the camera refused to change it"},
    {camlink::kQLCameraStatus21, "the camera refused the operation"},
    {camlink::kQLFileNotFound, "no such file or folder on the camera"},
    {camlink::kQLCameraWriteProtected, "the file or card is write-protected"},
    {camlink::kQLCardFull, "the card is full"},
    {camlink::kQLParentFolderUnknown, "the folder it should be in does not exist"},
    {camlink::kQLCameraStatus41, "the camera refused to change it"},
    {camlink::kQLCameraStatus44, "the camera refused to change it"},
    {camlink::kQLBadArgument, "the camera rejected the request"},
    {camlink::kQLStreamProcMissing, "a stream procedure of the host is missing"},
    {camlink::kQLNoDevice, "no camera on that port"},
    {camlink::kQLCameraBusy, "the camera is busy"},
    {camlink::kQLCameraStatus82, "the camera is short of memory"},
    {camlink::kQLCameraTooHot, "the camera is too hot"},
    {camlink::kQLCameraStatus84, "the camera is short of memory"},
    {camlink::kQLCameraGeneralError, "the camera reported a failure"},
    {camlink::kQLCameraRejected, "the camera rejected the request"},
    {camlink::kQLCardNotAvailable, "no card in that slot"},
    {camlink::kQLAccessDenied, "the camera denied access"},
    {camlink::kQLCameraStatus89, "the camera refused the operation"},
    {camlink::kQLPlatformFault, "the system failed to serve the library"},
    {camlink::kQLNoConnection, "no connection with the camera"},
    // Platform codes the conversion passes on as they are.
    {camlink::qlError(-1), "the camera failed"},
    {camlink::qlError(-8), "the camera did not answer"},
    {kTransferFailed, "the camera stopped answering"},
    {camlink::qlError(kIOUSBTransactionTimeout), "the camera stopped answering"},
    {camlink::qlError(-15), "the camera refused to wake up"},
    {camlink::qlError(kIOUSBPipeStalled), "the camera did not take the request (it stalled)"},
    // The reflex drivers' own statuses.
    {reflex::kDrvNotSupported, "this camera does not offer it"},
    {reflex::kDrvBadArgument, "the driver rejected the request"},
    {reflex::kDrvNotOpen, "the camera is not open or was unplugged"},
    {reflex::kDrvNoTransfer, "no transfer under way"},
    {reflex::kDrvReadTooLong, "the transfer asked for more than there is"},
    {reflex::kDrvNotFound, "no such file, folder or card on the camera"},
    {reflex::kDrvClosedObject, "the camera was closed"},
    {reflex::kDrvNoPlugin, "no settings window for this model"},
    {reflex::kDrvNotInitialised, "the driver is not started"},
    {reflex::kDrvExists, "a file or folder of that name exists"},
    {reflex::kDrvNotEmpty, "the folder is not empty"},
    {reflex::kDrvCardFull, "the card is full"},
    {reflex::kDrvIsFolder, "that is a folder"},
    {reflex::kDrvNameTooLong, "the path is longer than the card holds"},
};

// A USB camera (compact or PTP) that leaves the bus while it opens answers
// the low bits of the system's "not responding".
constexpr StatusWord kCutOpenWords[] = {
    {camlink::qlError(kIOReturnNotResponding & 0xFFFF), "the camera was unplugged"},
};

std::string worded(const char* text, camlink::qlError status) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", unsigned(status));
  return std::string(text) + " (" + code + ")";
}

}  // namespace

std::string usbOpenStatusText(camlink::qlError status) {
  for (const StatusWord& word : kCutOpenWords) {
    if (word.code == status) return worded(word.text, status);
  }
  return statusText(status);
}

bool stoppedAnswering(camlink::qlError status) {
  return status == kTransferFailed || status == camlink::qlError(kIOUSBTransactionTimeout);
}

std::string statusText(camlink::qlError status) {
  for (const StatusWord& word : kStatusWords) {
    if (word.code == status) return worded(word.text, status);
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", unsigned(status));
  // A status of no known meaning still says where it came from.
  if ((status & 0xFF000000) == camlink::kQLErrorBase) return std::string("the camera failed (its status ") + code + ")";
  if (SInt32(status) < 0) return "the system failed (code " + std::to_string(SInt32(status)) + ")";
  return std::string("the camera or its driver failed (status ") + code + ")";
}

}  // namespace sim::host
