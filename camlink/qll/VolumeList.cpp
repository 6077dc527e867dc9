/*
 * Packs a volume list into the transfer buffer and sends it to the host's stream in one write. The
 * reflex path measures the entries the driver wrote and overwrites the leading count with the
 * number walked. The compact path builds each entry from the drive names and free space. A compact
 * drive-string failure returns before any progress report.
 */
#include "qll/VolumeList.h"

#include <cstring>
#include <string>

#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"
#include "dialogs/SupportBuffers.h"
#include "lib/ErrorConversion.h"
#include "remote/RemoteAPI.h"

namespace camlink {
namespace {

constexpr UInt32 kDriveStringBytes = 128;
constexpr UInt16 kSecondDriveHWType = 1;

// Appends one entry at `out`; the bytes written.
UInt32 PutVolumeEntry(UInt8* out, UInt16 hwType, UInt16 removable, UInt32 total, UInt32 free, const char* name) {
  std::memcpy(out, &hwType, 2);
  std::memcpy(out + 2, &removable, 2);
  std::memcpy(out + 4, &total, 4);
  std::memcpy(out + 8, &free, 4);
  std::size_t nameBytes = std::strlen(name) + 1;
  std::memcpy(out + kVolumeEntryFixedBytes, name, nameBytes);
  return kVolumeEntryFixedBytes + UInt32(nameBytes);
}

}  // namespace

qlError StreamReflexVolumes(const ReflexLink& link, UInt8* buffer) {
  // The count goes in as the room available and comes back as the driver's count.
  UInt16 count = kDsVolumeRoom;
  UInt16 sizeOfTotal = 0;
  qlError status = link.getVols(reinterpret_cast<dsVOLUME_DATA*>(buffer), &count, &sizeOfTotal);
  if (status == kQLNoErr) {
    // Each entry: its fixed bytes, then a name that must end within the buffer.
    UInt32 listed = 0;
    std::size_t bytes = kDsVolumeDataHeadBytes;
    // The walk stops at the driver's count, at two, or when the next entry's fixed part would not
    // fit in the buffer.
    while (listed < count && listed < kMaxListedVolumes && bytes + kDsVolumeEntryFixedBytes < kTransBufferBytes) {
      const char* name = reinterpret_cast<const char*>(buffer + bytes + kDsVolumeEntryFixedBytes);
      std::size_t room = kTransBufferBytes - bytes - kDsVolumeEntryFixedBytes;
      std::size_t length = strnlen(name, room);
      // A name with no terminator inside the buffer ends the walk, and that entry is neither
      // counted nor streamed.
      if (length == room) break;
      bytes += dsVolumeEntryBytes(length);
      ++listed;
    }
    // The stream gets the number of entries walked, not the driver's count, and only the bytes
    // those entries cover.
    std::memcpy(buffer, &listed, sizeof listed);
    status = StreamWrite(buffer, UInt32(bytes));
  }
  StreamProgress(100);
  return status;
}

qlError StreamCompactVolumes(UInt8* buffer) {
  // The buffer is zeroed, so the walk meets an empty name after the last one the API writes.
  char drives[kDriveStringBytes] = {};
  if (SInt32 status = APIGetLogicalDriveString(drives, sizeof drives)) return ConvertAPIError(status);
  UInt32 count = 0;
  UInt32 bytes = sizeof count;
  const char* name = drives;
  const char* end = drives + sizeof drives;
  while (count < kMaxListedVolumes && name < end && *name != '\0') {
    // The drive with a backslash, however long its name.
    std::string root = std::string(name, strnlen(name, std::size_t(end - name))) + "\\";
    UInt32 total = 0, free = 0;
    // Its status is not checked; total and free start at 0.
    APIGetDriveFreeSpace(root.c_str(), &total, &free);
    // Only the first drive asks GetHWType; the second always gets type 1.
    UInt16 hwType = count == 0 ? GetHWType(name) : kSecondDriveHWType;
    // The removable flag is always 1, and the name is stored without the added backslash.
    bytes += PutVolumeEntry(buffer + bytes, hwType, 1, total, free, root.substr(0, root.size() - 1).c_str());
    ++count;
    name += root.size();
  }
  std::memcpy(buffer, &count, sizeof count);
  qlError status = StreamWrite(buffer, bytes);
  StreamProgress(100);
  return status;
}

}  // namespace camlink
