/*
 * Maps the host's drive calls onto the camera's storages. VisitStorages fetches the storage ID
 * list and reads each StorageInfo in the camera's order, and a per-call lambda decides whether the
 * walk stops there. A drive is matched by the volume label held in that StorageInfo. Each API
 * function takes its context explicitly, and its PTP_ wrapper runs it on the session's context.
 * Formatting finds the storage, checks write protection and sends FormatStore, then rebuilds the
 * shared path table before it reports progress.
 */
#include "ptp/PTPDrives.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "QLErrors.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPPathLookup.h"
#include "ptp/PTPPathTable.h"
#include "remote/APIRecords.h"

namespace camlink {
namespace {

// A storage with this label is left out of the drive list; kFormatDone is the progress value
// reported after a format succeeds.
constexpr std::string_view kHiddenDrive = "V:";
constexpr UInt32 kFormatDone = 100;

std::string_view LabelOf(const StorageInfoDataSet& info) {
  // The label is length-prefixed: byte 0 is the count and the text follows, with no zero byte. For
  // example, {2, 'A', ':'} gives "A:".
  return {reinterpret_cast<const char*>(info.volumeLabel + 1), info.volumeLabel[0]};
}

// How a call names a drive.
enum class DriveName { kLabel, kLabelBackslash, kEither };

bool NamesDrive(const StorageInfoDataSet& info, std::string_view name, DriveName form) {
  std::string_view label = LabelOf(info);
  if (form != DriveName::kLabelBackslash && name == label) return true;
  // kLabel accepts only the bare label, kLabelBackslash only the label plus one backslash, and
  // kEither accepts both. With label "A:", the name "A:\" has size 3 = 2 + 1, starts with "A:" and
  // ends in '\', so it matches.
  return form != DriveName::kLabel && name.size() == label.size() + 1 && name.starts_with(label) && name.back() == '\\';
}

// Clamps a 64-bit byte count to 32 bits. For example, 0x200000000 bytes gives 0xFFFFFFFF.
UInt32 Saturated(UInt64 bytes) { return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : UInt32(bytes); }

// Reads each storage's StorageInfo in the camera's order and hands the
// readable ones to `visit` until it answers true. The status of the last
// read, or the storage list's.
template <class Visit>
SInt32 VisitStorages(PTPDataBlock* ptpBlockPtr, StorageInfoDataSet* info, UInt32* storageID, Visit visit) {
  PTPStorageBlock storages{};
  SInt32 status = MappedStatus(GetStorageIDs(ptpBlockPtr, &storages));
  if (status != 0) return status;
  // The record is zeroed before each read, so a failed read leaves nothing of the previous
  // storage. `status` is overwritten on every pass.
  for (UInt32 i = 0; i < storages.TotalNum; ++i) {
    *info = {};
    *storageID = storages.StorageID[i];
    PTPStorageInfoBlock block{*storageID, info};
    status = MappedStatus(GetStorageInfo(ptpBlockPtr, &block));
    if (status == 0 && visit()) break;
  }
  // Runs after a break as well, so the ID list is freed on every path past GetStorageIDs.
  DeleteStorageIDs(&storages);
  return status;
}

}  // namespace

SInt32 APIGetLogicalDriveStringPTP(PTPDataBlock* ptpBlockPtr, char* outDrvName, UInt32 capacity) {
  if (!ptpBlockPtr || !outDrvName || capacity < 2) return -1;
  StorageInfoDataSet info{};
  UInt32 storageID = 0;
  UInt32 written = 0;
  bool full = false;
  SInt32 status = VisitStorages(ptpBlockPtr, &info, &storageID, [&] {
    std::string_view label = LabelOf(info);
    // Once a name has not fitted, every later name is skipped too, even a shorter one, so the list
    // is always a leading run of the visible storages.
    if (label == kHiddenDrive || full) return false;
    // The name, its zero and the list's final zero must fit.
    if (written + label.size() + 2 > capacity) {
      full = true;
      return false;
    }
    std::memcpy(outDrvName + written, label.data(), label.size());
    written += UInt32(label.size());
    outDrvName[written++] = 0;
    return false;
  });
  // The +2 check keeps written below capacity, so this final zero always fits.
  outDrvName[written] = 0;
  // An empty list becomes two zero bytes; capacity of at least 2 makes index 1 valid.
  if (written == 0) outDrvName[1] = 0;
  return status;
}

SInt32 PTP_GetLogicalDriveString(char* outDrvName, UInt32 capacity) {
  return OnPTPContext(APIGetLogicalDriveStringPTP, outDrvName, capacity);
}

SInt32 APIGetDriverFreeSpacePTP(PTPDataBlock* ptpBlockPtr, const char* driveName, UInt32* driveSpaceTtl,
                                UInt32* driveFreeSpace) {
  if (!ptpBlockPtr || !driveName || !driveSpaceTtl || !driveFreeSpace) return -1;
  StorageInfoDataSet info{};
  UInt32 storageID = 0;
  // The lambda answers true only on a match, so when no drive matches, both outputs stay
  // untouched.
  return VisitStorages(ptpBlockPtr, &info, &storageID, [&] {
    if (!NamesDrive(info, driveName, DriveName::kLabelBackslash)) return false;
    *driveSpaceTtl = Saturated(info.maxCapacity);
    *driveFreeSpace = Saturated(info.freeSpaceInBytes);
    return true;
  });
}

SInt32 PTP_GetDriveFreeSpace(const char* driveName, UInt32* driveSpaceTtl, UInt32* driveFreeSpace) {
  return OnPTPContext(APIGetDriverFreeSpacePTP, driveName, driveSpaceTtl, driveFreeSpace);
}

SInt32 APIGetStrageInfo(PTPDataBlock* ptpBlockPtr, const char* driveStr, PTPStorageInfoBlock* ptpStorageInfoBlock) {
  if (!ptpBlockPtr || !driveStr || !ptpStorageInfoBlock || !ptpStorageInfoBlock->ptpStorageInfoDatasetPtr) return -1;
  bool found = false;
  SInt32 status =
      VisitStorages(ptpBlockPtr, ptpStorageInfoBlock->ptpStorageInfoDatasetPtr, &ptpStorageInfoBlock->StorageID, [&] {
        // `found` is reassigned for each storage, so it ends true only if the walk stopped on a
        // match. The dataset and StorageID go straight into the caller's record, so on no match
        // they hold the last storage read.
        found = NamesDrive(*ptpStorageInfoBlock->ptpStorageInfoDatasetPtr, driveStr, DriveName::kLabel);
        return found;
      });
  if (status != 0) return status;
  return found ? 0 : kPTPPathNotFound;
}

SInt32 PTP_GetStrageInfo(const char* driveStr, UInt16* accessCapability) {
  if (!accessCapability) return -1;
  if (!PTPContextReady()) return kPTPNoBuffer;
  StorageInfoDataSet info{};
  PTPStorageInfoBlock block{0, &info};
  SInt32 status = APIGetStrageInfo(&gPTPBlock, driveStr, &block);
  if (status == 0) *accessCapability = info.accessCapability;
  return status;
}

SInt32 APIFormatDiskPTP(PTPDataBlock* ptpBlockPtr, const char* volName) {
  if (!ptpBlockPtr || !volName) return -1;
  StorageInfoDataSet info{};
  UInt32 storageID = 0;
  bool found = false;
  SInt32 status = VisitStorages(ptpBlockPtr, &info, &storageID, [&] {
    found = NamesDrive(info, volName, DriveName::kEither);
    return found;
  });
  // A read failure is reported only when no storage matched; a clean walk without a match gives
  // kQLCardNotAvailable.
  if (!found) return status != 0 ? status : SInt32(kQLCardNotAvailable);
  if (CheckWriteProtectStorage(&info) != 0) return -1;
  // Formats with the filesystem type the storage's own StorageInfo reports.
  PTPFilesystemFormatBlock format{storageID, info.fileSymType};
  return MappedStatus(FormatStore(ptpBlockPtr, &format));
}

SInt32 PTP_FormatDisk(const char*, const char* volName, ThreadEntryUPP progress, UInt32 contextH) {
  if (!PTPContextReady()) return kPTPNoBuffer;
  SInt32 status = APIFormatDiskPTP(&gPTPBlock, volName);
  if (status != 0) return status;
  // The card is formatted whatever the rebuild meets: a refused rebuild
  // leaves the table stale for its next user.
  RebuildPathTable(&gPTPBlock);
  // Without a callback the result stays 0 from the format. With one, the pointer it returns is
  // read back as the integer status.
  if (progress) {
    FormatProgParam_X done{kFormatDone, contextH};
    status = SInt32(reinterpret_cast<std::intptr_t>(InvokeThreadEntryUPP(&done, progress)));
  }
  return status;
}

}  // namespace camlink
