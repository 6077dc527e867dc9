#include "dialogs/ShutDownNotice.h"

#include "Events.h"
#include "tools/SerialLinkStubs.h"

namespace camlink {
namespace {

constexpr UInt32 kNoticeClass = 'QLLB';
constexpr UInt32 kNoticeID = 'StDn';
// The receiver is given by its process serial number.
constexpr UInt32 kReceiverIDisPSN = 0x8000;

}  // namespace

Boolean SearchSignature(OSType signature, ProcessSerialNumber* outPSN) {
  ProcessSerialNumber psn{0, kNoProcess};
  while (GetNextProcess(&psn) == noErr) {
    ProcessInfoRec info{};
    Str31 name{};
    info.processInfoLength = sizeof info;
    info.processName = name;
    if (GetProcessInformation(&psn, &info) == noErr && info.processSignature == signature) {
      *outPSN = psn;
      return true;
    }
  }
  return false;
}

SInt16 PostShutDownEvent(SInt32 ref) {
  ProcessSerialNumber companion{};
  if (!SearchSignature(kCompanionSignature, &companion)) return 0;
  EventRecord event{};
  event.what = kHighLevelEvent;
  event.message = kNoticeClass;
  // A high-level event carries its ID in the place of the mouse location.
  event.where = Point{SInt16(kNoticeID >> 16), SInt16(kNoticeID & 0xFFFF)};
  return PostHighLevelEvent(&event, &companion, 0, &ref, sizeof ref, kReceiverIDisPSN);
}

}  // namespace camlink
