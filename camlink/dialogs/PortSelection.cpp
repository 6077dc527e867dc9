/*
 * Keeps the library's current selection and preference record in zero-filled heap blocks reached
 * through file-level pointers. InitialTools allocates them and restores the selection from the
 * preferences. ClearTools saves the preferences and then frees everything. Until InitialTools
 * runs, the getters report memFullErr and the setters do nothing. The location address is a
 * separate plain value, and GetPortBps and GetBpsCode convert between serial speed codes and
 * rates.
 */
#include "dialogs/PortSelection.h"

#include <cstring>

#include "MacErrors.h"
#include "MacMemory.h"
#include "dialogs/SupportBufferLifetime.h"
#include "dialogs/SupportBuffers.h"

namespace camlink {
namespace {

// Null before InitialTools and after ClearTools; each accessor checks it first.
CurPort* gCurPort = nullptr;
// Lives outside CurPort, so it can be read and set even with no selection block; a reset returns
// it to 0.
SInt16 gCurLocatAddr = 0;
PrefRecord* gPrefPtr = nullptr;

template <typename T>
T* newCleared() {
  // Zero-filled, so reserve fields and unread bytes start at 0.
  return reinterpret_cast<T*>(NewPtrClear(sizeof(T)));
}

template <typename T>
void dispose(T*& p) {
  // Sets the pointer to null afterwards, so a second free does nothing.
  if (p) DisposePtr(reinterpret_cast<Ptr>(p));
  p = nullptr;
}

void copyName(UInt8* dst, ConstStringPtr src) {
  // Always copies the full 36 bytes, so src must be that long; a null src leaves the name
  // unchanged.
  if (src) std::memcpy(dst, src, kCameraModelNameBytes);
}

}  // namespace

SInt16 InitialTools() {
  // Anything left from an earlier call is saved and freed before reallocation.
  if (gCurPort || gPrefPtr || GetTransBuffer()) ClearTools();
  if (!AllocateTransBuffer()) return memFullErr;
  gPrefPtr = newCleared<PrefRecord>();
  if (!gPrefPtr) return memFullErr;
  // ReadPref falls back to the resource defaults when the file cannot be read whole.
  ReadPref(gPrefPtr);
  if (!AllocateNameBuffer()) return memFullErr;
  gCurPort = newCleared<CurPort>();
  if (!gCurPort) return memFullErr;
  gCurPort->port = gPrefPtr->port;
  gCurPort->bps = gPrefPtr->bps;
  copyName(gCurPort->cameraModelName, gPrefPtr->cameraModelName);
  return noErr;
}

void ClearTools() {
  // Saved before the reset frees the record; resetPortSelectionForTests alone skips the save.
  if (gPrefPtr) SavePref(gPrefPtr);
  resetPortSelectionForTests();
}

void resetPortSelectionForTests() {
  dispose(gPrefPtr);
  FreeSupportBuffers();
  dispose(gCurPort);
  gCurLocatAddr = 0;
}

SInt16 GetCurSelectPort(SInt16* portNo, SInt16* portSpeed, StringPtr cameraModelName) {
  if (!gCurPort) {
    if (portNo) *portNo = 1;
    return memFullErr;
  }
  if (portNo) *portNo = gCurPort->port;
  if (portSpeed) *portSpeed = gCurPort->bps;
  if (cameraModelName) std::memcpy(cameraModelName, gCurPort->cameraModelName, kCameraModelNameBytes);
  return noErr;
}

void SetCurSelectPort(SInt16 portNo, SInt16 portSpeed, ConstStringPtr cameraModelName) {
  if (!gCurPort) return;
  gCurPort->port = portNo;
  gCurPort->bps = portSpeed;
  copyName(gCurPort->cameraModelName, cameraModelName);
}

void GetCurSelectLocatAddr(SInt16* locatAddr) {
  if (locatAddr) *locatAddr = gCurLocatAddr;
}
void SetCurSelectLocatAddr(SInt16 locatAddr) { gCurLocatAddr = locatAddr; }

SInt16 GetCurSelectPort_X(SInt16* portNo, SInt16* portSpeed, SInt16* locatAddr, StringPtr cameraModelName) {
  GetCurSelectLocatAddr(locatAddr);
  return GetCurSelectPort(portNo, portSpeed, cameraModelName);
}

void SetCurSelectPort_X(SInt16 portNo, SInt16 portSpeed, SInt16 locatAddr, ConstStringPtr cameraModelName) {
  SetCurSelectLocatAddr(locatAddr);
  SetCurSelectPort(portNo, portSpeed, cameraModelName);
}

void SetPrefSelectPort(SInt16 portNo, SInt16 portSpeed, ConstStringPtr cameraModelName) {
  if (!gPrefPtr) return;
  gPrefPtr->port = portNo;
  gPrefPtr->bps = portSpeed;
  copyName(gPrefPtr->cameraModelName, cameraModelName);
}

UInt32 GetPortBps(SInt16 speed, UInt8 portBps) {
  switch (speed) {
    case 0:
      return 9600;
    case 1:
      return 19200;
    case 2:
      return 38400;
    case 4:
      // For example, portBps 0x80 gives 115200, and 0x00 gives 57600.
      return (portBps & 0x80) ? 115200 : 57600;
    case 5:
      return 1200;
    case 6:
      return 14400;
    case 7:
      return 28800;
    default:
      return 57600;
  }
}

// Unknown rates map to 3, which GetPortBps turns back into 57600, so 57600 round-trips. 115200
// maps to 4 and round-trips only with bit 0x80 set.
SInt16 GetBpsCode(UInt32 rate) {
  switch (rate) {
    case 1200:
      return 5;
    case 9600:
      return 0;
    case 14400:
      return 6;
    case 19200:
      return 1;
    case 28800:
      return 7;
    case 38400:
      return 2;
    case 115200:
      return 4;
    default:
      return 3;
  }
}

// Ignores its argument and answers true for any descriptor.
Boolean IsDslUSB(const qlPortDescrip*) { return true; }

}  // namespace camlink
