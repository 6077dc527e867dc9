// The PTP link's entry points as the remote-API layer calls them
// (remote/PTPEntryPoints.h). Each part of the link fills its own entries;
// InstallPTPEntries installs them all, with the device watcher's USB link.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPSession.h"
#include "remote/PTPEntryPoints.h"

namespace camlink {

void FillSessionEntries(PTPEntryPoints& entries);
void FillSettingsEntries(PTPEntryPoints& entries);
void FillFunctionInfoEntries(PTPEntryPoints& entries);
void FillCustomizeEntries(PTPEntryPoints& entries);
void FillFileEntries(PTPEntryPoints& entries);
void FillCardAndShootingEntries(PTPEntryPoints& entries);
// Drops what the events, cards and remote shooting keep between calls (a
// listing, the capture records and their parked images, the release
// parameters last read); every session starts and ends with it.
void ClearCardAndShootingState();

// Installs the link in the remote-API layer's seam and the device watcher's;
// install while no session is open and no device task runs.
void InstallPTPEntries();

// Runs a body on the session's context; -3 when the context has no buffers
// (PTP_Initialize failed or was not called).
template <class Body, class... Args>
SInt32 OnPTPContext(Body body, Args... args) {
  return PTPContextReady() ? body(&gPTPBlock, args...) : SInt32(kPTPNoBuffer);
}

}  // namespace camlink
