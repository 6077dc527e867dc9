// Folder listings of a PTP camera: the folder tree under a path, walked
// through object handles into a list of entries, then delivered page by page
// as the compact camera's directory entries (the start folder, ".\name"
// entries for the folders entered and ".." where they are left, files, and a
// ".THM" companion after each raw or movie file). One listing at a time;
// host's thread.
#pragma once

#include <vector>

#include "MacTypes.h"

namespace camlink {

struct PTPDataBlock;

// One entry of the list.
struct PTPCollectInfo {
  UInt32 Handle;  // 0 in a leave entry
  UInt8 ChangeDir;
};
constexpr UInt8 kCollectPlain = 0;
constexpr UInt8 kCollectEnter = 1;
constexpr UInt8 kCollectLeave = 2;

// Builds the entry list of `cFullPath`, `depth` levels deep: the path's own
// entry first, then the walk. A path not in the object path table gives 0
// with no entries; a failure (a stale table that cannot be rebuilt among
// them) gives its status with no entries.
SInt32 CreateCollectDirEntries(PTPDataBlock* ptpBlockPtr, const char* cFullPath, UInt8 depth,
                               std::vector<PTPCollectInfo>* collectDirHandles);

// The next page of the listing of `cFullPath`: *num the room at entryInfos in
// bytes on entry, the bytes written on return; *last 1 when the listing is
// complete. A call naming another path or depth than the listing under way
// starts a new listing.
SInt32 PTP_CollectDirEntries(const char* cFullPath, UInt8 depth, void* entryInfos, SInt32* num, UInt8* last);
// Drops the listing under way.
void AbandonCollectDirEntries();

}  // namespace camlink
