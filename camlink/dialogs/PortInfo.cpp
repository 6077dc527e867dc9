/*
 * Builds the list of port kinds the port selection offers. QLGetPortInfo empties the list, then
 * appendPort adds an entry for compact USB when USBGestalt succeeds, for FireWire when FWGestalt
 * succeeds, and for reflex USB always.
 */
#include "dialogs/PortInfo.h"

#include "Resources.h"
#include "dialogs/DialogResources.h"
#include "platform/PascalString.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Writes at index portCount and then advances it, so callers must stay within kPortInfoCapacity;
// the three calls below add at most three entries.
void appendPort(PortInfo* portInfo, SInt16 kind, SInt16 nameIndex) {
  UInt8 entry = portInfo->portCount;
  Str255 name;
  GetIndString(name, GetStrID19501(), nameIndex);
  portInfo->portNo[entry] = kind;
  platform::setPascal(portInfo->portName[entry], platform::pascalView(name));
  portInfo->portInfo[entry] = 0;
  portInfo->portCount = entry + 1;
}

}  // namespace

SInt16 QLGetPortInfo(PortInfo* portInfo) {
  if (portInfo == nullptr) return 0;
  portInfo->portCount = 0;
  SInt32 unused = 0;
  // Only the status matters here; the value written into `unused` is ignored.
  if (USBGestalt(&unused) == noErr) appendPort(portInfo, kPortKindCompactUSB, kPortTypeNameUSB);
  if (FWGestalt(&unused) == noErr) appendPort(portInfo, kPortKindFireWire, kPortTypeNameFireWire);
  appendPort(portInfo, kPortKindReflexUSB, kPortTypeNameUSB);
  return 1;
}

}  // namespace camlink
