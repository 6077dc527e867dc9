/*
 * Builds the object path table from the camera and searches it by path. The build reads the
 * storage IDs, gathers every object's handle into one flat list, storage by storage, and fills one
 * entry per storage and then one per object in that flat order. A folder's entry presets the path
 * of each child it finds later in the list, so when the build reaches that child it only appends
 * the child's own name. The ChildIdx arrays filled here are what the lookup follows to skip past
 * folders that are not on the way, and the delete frees them together with the entry array. A
 * build writes into the record it is given, overwriting its entry pointer, so the record must be
 * empty first.
 */
#include "ptp/PTPPathTable.h"

#include <cstring>
#include <limits>
#include <vector>

#include "ptp/PTPDatasets.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"

namespace camlink {

// The single table that the session's lookups, rebuilds and deletes work on; it starts zeroed, so
// a lookup before any build finds a null entry array and reports the path not found.
PTPFullPathToHandleNumBlock gPTPFullPathToHandleNumBlock{};

namespace {

// Format 0 asks GetObjectHandles for objects of every format.
constexpr UInt32 kAllFormats = 0;
// Association 0 is the parent filter used when listing a whole storage; PlaceChildren passes a
// folder's handle in this place instead.
constexpr UInt32 kNoAssociation = 0;
// An object with this bit set in its FileAttributes is treated as a file: no children are listed
// for it.
constexpr UInt8 kArchiveBit = 0x20;
// For this association type a child's path starts from the parent's full path; for any other type
// PresetChildPath drops the parent's last name.
constexpr UInt16 kGenericFolder = 1;
// The storage access capability that CheckWriteProtectStorage reports as write-protected.
constexpr UInt16 kReadOnlyNoDeletion = 1;
constexpr UInt8 kPathSeparator = '\\';

struct ObjectRef {
  UInt32 handle;
  UInt32 storage;
};

// The camera's storage IDs, released when it goes out of scope.
struct StorageList {
  PTPStorageBlock block{};
  // The destructor frees the list on every return from the build, including early failures.
  ~StorageList() { DeleteStorageIDs(&block); }
};

// A folder's object handles, released likewise.
struct HandleList {
  PTPStorageIDHandleListBlock block{};
  ~HandleList() { DeleteObjectHandles(&block); }
};

// Returns the mapped status of GetStorageIDs; the IDs stay in storages.block until it is
// destroyed.
SInt32 ReadStorageIDs(PTPDataBlock* ptp, StorageList& storages) {
  return MappedStatus(GetStorageIDs(ptp, &storages.block));
}

// The dataset is zeroed first, so a failed read leaves no values from an earlier storage in it.
SInt32 ReadStorageInfo(PTPDataBlock* ptp, UInt32 storage, StorageInfoDataSet& info) {
  info = StorageInfoDataSet{};
  PTPStorageInfoBlock block{storage, &info};
  return MappedStatus(GetStorageInfo(ptp, &block));
}

// The length byte of the length-prefixed path, from 0 to 255.
UInt32 PathLength(const PTPFullPathToHandleBlock& entry) { return entry.FullPathFileName[0]; }

// Appends `count` bytes to an entry's path; an entry whose path would pass
// kPTPMaxPathChars loses its path instead.
void AppendToPath(PTPFullPathToHandleBlock& entry, const UInt8* bytes, UInt32 count) {
  if (entry.NoPath) return;
  UInt32 length = PathLength(entry);
  // Example: a 250-character path plus a 10-character name gives 260, which is over 255, so the
  // path is emptied and NoPath is set rather than cut, and every later append returns at the first
  // check.
  if (length + count > kPTPMaxPathChars) {
    entry.FullPathFileName[0] = 0;
    entry.NoPath = 1;
    return;
  }
  std::memcpy(entry.FullPathFileName + 1 + length, bytes, count);
  // The length byte cannot overflow here, since length + count is at most kPTPMaxPathChars.
  entry.FullPathFileName[0] = UInt8(length + count);
}

void StartPathAtLabel(PTPFullPathToHandleBlock& entry, const StorageInfoDataSet& info) {
  entry.FullPathFileName[0] = 0;
  // NoPath is cleared first because AppendToPath does nothing to an entry that has it set.
  entry.NoPath = 0;
  AppendToPath(entry, info.volumeLabel + 1, info.volumeLabel[0]);
}

// Adds a backslash and the object's name, e.g. label A: and name DCIM give A:\DCIM; the name is
// taken up to its first zero byte and at most one byte short of the FileName field, and the
// separator also counts towards the limit.
void AppendName(PTPFullPathToHandleBlock& entry, const ObjectInfoExDataSet& info) {
  UInt8 backslash = kPathSeparator;
  AppendToPath(entry, &backslash, 1);
  AppendToPath(entry, reinterpret_cast<const UInt8*>(info.FileName),
               UInt32(strnlen(info.FileName, sizeof info.FileName - 1)));
}

// A child's path starts as its parent's (or, below an association that is
// not a generic folder, as its parent's parent's).
void PresetChildPath(PTPFullPathToHandleBlock& child, const PTPFullPathToHandleBlock& parent, UInt16 assocType) {
  std::memcpy(child.FullPathFileName, parent.FullPathFileName, sizeof child.FullPathFileName);
  child.NoPath = parent.NoPath;
  if (assocType == kGenericFolder || parent.NoPath) return;
  UInt32 length = PathLength(parent);
  while (length > 0 && child.FullPathFileName[length] != kPathSeparator) --length;
  // Keeps the bytes before that backslash: 8 - 1 = 7 gives A:\DCIM, the parent's parent; if no
  // backslash is found the path becomes empty.
  child.FullPathFileName[0] = UInt8(length > 0 ? length - 1 : 0);
}

// Notes a write-protected storage in the table.
void NoteProtection(PTPFullPathToHandleNumBlock& table, const StorageInfoDataSet& info) {
  // WriteProtect only ever goes to 1 during a build; only DeleteFullPathFileToHandleTable clears
  // it.
  if (CheckWriteProtectStorage(&info) != 0) table.WriteProtect = 1;
}

// Reads the camera's objects storage by storage into one flat list of
// handles and the storage of each.
SInt32 CollectObjects(PTPDataBlock* ptp, const StorageList& storages, UInt32& count, UInt32*& handles,
                      UInt32*& storageOfHandle) {
  // The outputs are reset first, so the caller sees no list on any return.
  count = 0;
  handles = storageOfHandle = nullptr;
  // One value-initialised handle list per storage, kept until all of them have been copied into
  // the flat arrays.
  std::vector<PTPStorageIDHandleListBlock> perStorage(storages.block.TotalNum);
  SInt32 status = 0;
  UInt64 total = 0;
  // The loop stops at the first storage that fails; total is only used once every storage has
  // answered.
  for (UInt32 k = 0; k < perStorage.size() && status == 0; ++k) {
    PTPStorageFormatHandleBlock which{storages.block.StorageID[k], kAllFormats, kNoAssociation};
    status = MappedStatus(GetObjectHandles(ptp, &which, &perStorage[k]));
    total += perStorage[k].TotalNum;
  }
  // Keeps the byte size of each array within UInt32: more than UInt32 max / 4 handles gives -3
  // instead of a short allocation.
  if (status == 0 && total > std::numeric_limits<UInt32>::max() / sizeof(UInt32)) status = kPTPNoBuffer;
  // With no objects at all, nothing is allocated and both arrays stay null with count 0.
  if (status == 0 && total > 0) {
    handles = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(total * sizeof(UInt32))));
    storageOfHandle = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(total * sizeof(UInt32))));
    if (!handles || !storageOfHandle) status = kPTPNoBuffer;
  }
  for (UInt32 k = 0; k < perStorage.size() && status == 0; ++k) {
    // count doubles as the write position, so storage k's handles follow those of storages 0 to
    // k-1 in the camera's order; this is the flat order the table uses.
    for (UInt32 i = 0; i < perStorage[k].TotalNum; ++i, ++count) {
      handles[count] = perStorage[k].tmpFileHandleList[i];
      storageOfHandle[count] = storages.block.StorageID[k];
    }
  }
  // The per-storage lists are freed on success and failure alike; on success the flat arrays
  // already hold their handles.
  for (PTPStorageIDHandleListBlock& list : perStorage) DeleteObjectHandles(&list);
  // On failure the caller gets back no arrays to free.
  if (status != 0) {
    PTPDisposePtr(Ptr(handles));
    PTPDisposePtr(Ptr(storageOfHandle));
    handles = storageOfHandle = nullptr;
    count = 0;
  }
  return status;
}

// Places the children the camera lists under the object at flat position p
// (entry s + p). The search for each child starts after the object itself
// and stays where the last child was found, so a folder that lists itself,
// or children the camera lists out of order, end the search instead of
// looping.
SInt32 PlaceChildren(PTPDataBlock* ptp, PTPFullPathToHandleNumBlock& table, UInt32 s, UInt32 p, UInt32 n,
                     const UInt32* handles) {
  PTPFullPathToHandleBlock& entry = table.ptpFullPathToHandleBlockPtr[s + p];
  HandleList children;
  // Listing with the object's own handle as the association gives the objects under it on the same
  // storage.
  PTPStorageFormatHandleBlock which{entry.StorageID, kAllFormats, entry.Handle};
  SInt32 status = MappedStatus(GetObjectHandles(ptp, &which, &children.block));
  if (status != 0) return status;
  // ChildNum keeps the camera's count even when not every child is then found in the flat list.
  entry.ChildNum = children.block.TotalNum;
  if (entry.ChildNum == 0) return 0;

  // The object's own info supplies assocType, which decides how its children's paths start.
  ImageObjectRecord record{};
  record.objectHandle = entry.Handle;
  PTPObjectInfoBlock infoBlock{&record, 0};
  status = MappedStatus(GetObjectInfo(ptp, &infoBlock));
  if (status != 0) return status;

  // The memory is cleared, so any child not placed keeps index 0; the lookup never jumps to it
  // because it only jumps forwards.
  entry.ChildIdx = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(sizeof(UInt32) * entry.ChildNum)));
  // On allocation failure ChildNum is reset to 0 to match the null ChildIdx.
  if (!entry.ChildIdx) {
    entry.ChildNum = 0;
    return kPTPNoBuffer;
  }
  // Example: a folder at p = 3 whose children sit at flat positions 5 and 9 gets ChildIdx {s+5,
  // s+9}; the second search resumes at 5, so a child that sits before the previous one is never
  // found.
  UInt32 search = p + 1;
  for (UInt32 c = 0; c < entry.ChildNum; ++c) {
    UInt32 handle = children.block.tmpFileHandleList[c];
    while (search < n && handles[search] != handle) ++search;
    if (search >= n) break;  // not found: neither are the children after it
    PTPFullPathToHandleBlock& child = table.ptpFullPathToHandleBlockPtr[s + search];
    // Only children after the folder get a preset path, so DescribeObject, which runs in flat
    // order, sees the preset when it reaches them.
    PresetChildPath(child, entry, record.assocType);
    // The stored index is into the whole table, offset by the s storage entries.
    entry.ChildIdx[c] = s + search;
  }
  return 0;
}

// Fills the entry of the object at flat position p.
SInt32 DescribeObject(PTPDataBlock* ptp, PTPFullPathToHandleNumBlock& table, UInt32 s, UInt32 p, UInt32 n,
                      const UInt32* handles, const UInt32* storageOfHandle) {
  // This entry is zeroed by the table allocation unless a parent earlier in the list has preset
  // its path.
  PTPFullPathToHandleBlock& entry = table.ptpFullPathToHandleBlockPtr[s + p];
  entry.Handle = handles[p];
  ObjectInfoExDataSet info{};
  // A failed info read stops the whole build, leaving this entry with only its handle.
  SInt32 status = GetOneObjectInfoExProcess(ptp, entry.Handle, &info);
  if (status != 0) return status;
  entry.StorageID = storageOfHandle[p];
  // An entry counts as claimed when a parent preset its path or passed on NoPath; otherwise the
  // object sits directly on its storage, its storage info is read again and its path starts at the
  // label, e.g. A: then A:\DCIM.
  bool claimed = PathLength(entry) > 0 || entry.NoPath;
  if (!claimed) {
    StorageInfoDataSet storage{};
    status = ReadStorageInfo(ptp, entry.StorageID, storage);
    if (status != 0) return status;
    StartPathAtLabel(entry, storage);
    NoteProtection(table, storage);
  }
  entry.TopDir = claimed ? 0 : 1;
  AppendName(entry, info);
  // Objects with the archive bit end here with ChildNum 0; any other object is listed for
  // children, which takes two more camera exchanges when it has any.
  if (info.FileAttributes & kArchiveBit) return 0;
  return PlaceChildren(ptp, table, s, p, n, handles);
}

// Whether `path` followed by a backslash begins `sought`.
bool IsFolderOnTheWay(const UInt8* path, ConstStr255Param sought) {
  UInt32 length = path[0];
  // Example: path A:\DCIM (7 bytes) against sought A:\DCIM\100X\IMG.JPG is true, since the sought
  // path is longer, its first 7 bytes match and its 8th is a backslash; sought A:\DCIMX\IMG.JPG
  // fails on that 8th byte. Checking the length first keeps sought[length + 1] inside the sought
  // path.
  return sought[0] > length && std::memcmp(path + 1, sought + 1, length) == 0 && sought[length + 1] == kPathSeparator;
}

bool EndsWith(const UInt8* pstr, const char* ending) {
  // Compares the last bytes of a length-prefixed string with a C string, byte for byte; a string
  // shorter than the ending gives false.
  UInt32 length = pstr[0], tail = UInt32(std::strlen(ending));
  return length >= tail && std::memcmp(pstr + 1 + length - tail, ending, tail) == 0;
}

}  // namespace

SInt32 CheckWriteProtectStorage(const StorageInfoDataSet* storageInfoBlock) {
  // A null dataset counts as not protected.
  return storageInfoBlock && storageInfoBlock->accessCapability == kReadOnlyNoDeletion ? kPTPWriteProtected : 0;
}

SInt32 CreateFullPathFileToHandleTable(PTPDataBlock* ptpBlockPtr, PTPFullPathToHandleNumBlock* ptpFullPathHndPtr) {
  // Only a null record is refused with -1; camera errors come back as their mapped status.
  if (!ptpFullPathHndPtr) return kPTPBadArgument;
  StorageList storages;
  SInt32 status = ReadStorageIDs(ptpBlockPtr, storages);
  if (status != 0) return status;
  UInt32 n = 0, *handles = nullptr, *storageOfHandle = nullptr;
  status = CollectObjects(ptpBlockPtr, storages, n, handles, storageOfHandle);
  // CollectObjects has already freed its arrays on failure, so this early return leaves nothing
  // allocated.
  if (status != 0) return status;

  // The s storage entries come first, so object p lives at table index s + p.
  const UInt32 s = storages.block.TotalNum;
  PTPFullPathToHandleNumBlock& table = *ptpFullPathHndPtr;
  // The entry count is summed in 64 bits and its byte size is checked against Size before
  // allocating, so a huge count yields -3 rather than a short allocation.
  const UInt64 entries = UInt64(s) + n;
  if (entries > 0) {
    if (entries * sizeof(PTPFullPathToHandleBlock) > UInt64(std::numeric_limits<Size>::max())) {
      status = kPTPNoBuffer;
    } else {
      table.ptpFullPathToHandleBlockPtr =
          reinterpret_cast<PTPFullPathToHandleBlock*>(PTPNewPtrClear(Size(entries * sizeof(PTPFullPathToHandleBlock))));
      if (!table.ptpFullPathToHandleBlockPtr) status = kPTPNoBuffer;
    }
  }
  if (status == 0) {
    // TotalFileNum is set before the entries are filled, so a build that stops part-way can still
    // be freed by DeleteFullPathFileToHandleTable, ChildIdx arrays included.
    table.TotalFileNum = UInt32(entries);
    for (UInt32 k = 0; k < s; ++k) {
      PTPFullPathToHandleBlock& entry = table.ptpFullPathToHandleBlockPtr[k];
      entry.StorageID = storages.block.StorageID[k];
      StorageInfoDataSet storage{};
      if (ReadStorageInfo(ptpBlockPtr, entry.StorageID, storage) != 0) {
        entry.NoPath = 1;  // a storage that cannot be described has no path
        continue;
      }
      StartPathAtLabel(entry, storage);
      NoteProtection(table, storage);
    }
    // Objects are described strictly in flat order; the first failure stops the build and leaves
    // the later entries zeroed.
    for (UInt32 p = 0; p < n && status == 0; ++p) {
      status = DescribeObject(ptpBlockPtr, table, s, p, n, handles, storageOfHandle);
    }
  }
  // The flat lists are only needed during the build and are freed on every path past
  // CollectObjects.
  PTPDisposePtr(Ptr(handles));
  PTPDisposePtr(Ptr(storageOfHandle));
  return status;
}

SInt32 DeleteFullPathFileToHandleTable(PTPFullPathToHandleNumBlock* ptpFullPathToHandleNumBlockPtr) {
  if (!ptpFullPathToHandleNumBlockPtr) return kPTPBadArgument;
  PTPFullPathToHandleNumBlock& table = *ptpFullPathToHandleNumBlockPtr;
  // Each entry's ChildIdx is freed before the entry array that holds the pointers.
  for (UInt32 i = 0; table.ptpFullPathToHandleBlockPtr && i < table.TotalFileNum; ++i) {
    PTPDisposePtr(Ptr(table.ptpFullPathToHandleBlockPtr[i].ChildIdx));
  }
  PTPDisposePtr(Ptr(table.ptpFullPathToHandleBlockPtr));
  // Resets the pointer, the count and WriteProtect, so the record is again the empty record a
  // build expects.
  table = PTPFullPathToHandleNumBlock{};
  return 0;
}

SInt32 GetIndexPTPFullPathToHandleNumBlock(const PTPFullPathToHandleNumBlock* thisBlockPtr, ConstStr255Param pFullPath,
                                           UInt32* retIndex, UInt8* thmb) {
  // A table that was never built, or has been deleted, finds nothing.
  if (!thisBlockPtr || !pFullPath || !thisBlockPtr->ptpFullPathToHandleBlockPtr) return kPTPPathNotFound;
  const bool alias = EndsWith(pFullPath, ".THM");
  // *thmb is set from the sought path alone, before any entry is compared: it is 1 for every
  // sought path ending in .THM, whether the match is a real .THM entry, a movie or raw file, or
  // nothing at all.
  if (thmb) *thmb = alias ? 1 : 0;
  const bool useAlias = thmb && alias;
  UInt32 i = 0;
  while (i < thisBlockPtr->TotalFileNum) {
    const PTPFullPathToHandleBlock& entry = thisBlockPtr->ptpFullPathToHandleBlockPtr[i];
    if (entry.NoPath) {
      ++i;
      continue;
    }
    Str255 path;
    // The comparison works on a copy, so the alias rewrite never touches the table.
    std::memcpy(path, entry.FullPathFileName, sizeof path);
    // Example: with sought ...\MVI_0001.THM, an entry ...\MVI_0001.AVI is compared as
    // ...\MVI_0001.THM; path + path[0] - 2 points at the last three characters.
    if (useAlias && (EndsWith(path, ".AVI") || EndsWith(path, ".VXR"))) std::memcpy(path + path[0] - 2, "THM", 3);
    if (CmpPStringPTP(path, pFullPath)) {
      if (retIndex) *retIndex = i;
      return kPTPPathFound;
    }
    // Jump from a folder on the way to its first child, only forwards: a
    // child the build did not place (index 0) or any backward index would
    // start the scan over.
    bool jump = entry.ChildNum != 0 && entry.ChildIdx && entry.ChildIdx[0] > i && IsFolderOnTheWay(path, pFullPath);
    // Example: at A:\DCIM while seeking A:\DCIM\100X\IMG.JPG, the scan moves straight to A:\DCIM's
    // first child and goes on one by one from there; an entry that is not on the way just moves to
    // the next index.
    i = jump ? entry.ChildIdx[0] : i + 1;
  }
  return kPTPPathNotFound;
}

}  // namespace camlink
