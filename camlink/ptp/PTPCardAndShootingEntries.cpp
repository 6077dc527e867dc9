// The entries of the events, cards and remote shooting, and the state they
// keep between calls, cleared whenever a session starts or ends.
#include "ptp/PTPCaptureRecords.h"
#include "ptp/PTPDirListing.h"
#include "ptp/PTPDrives.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPEvents.h"
#include "ptp/PTPReleaseControl.h"
#include "ptp/PTPReleasedImages.h"

namespace camlink {

void ClearCardAndShootingState() {
  AbandonCollectDirEntries();
  ClearCaptureRecords();
  gRC_Start = false;
  ClearReleaseParamCopies();
  ClearAvailableValueRecord();
}

void FillCardAndShootingEntries(PTPEntryPoints& entries) {
  entries.PTP_USBNotificationCk = PTP_USBNotificationCk;
  entries.PTP_FormatDisk = PTP_FormatDisk;
  entries.PTP_ReleaseControlol = PTP_ReleaseControlol;
  entries.PTP_TransferViewFinderData = PTP_TransferViewFinderData;
  entries.PTP_TransferReleasedData = PTP_TransferReleasedData;
  entries.PTP_CollectDirEntries = PTP_CollectDirEntries;
  entries.PTP_GetDriveFreeSpace = PTP_GetDriveFreeSpace;
  entries.PTP_GetLogicalDriveString = PTP_GetLogicalDriveString;
  entries.PTP_GetStrageInfo = PTP_GetStrageInfo;
  entries.PTP_AbandonTransfer = AbandonCollectDirEntries;
}

}  // namespace camlink
