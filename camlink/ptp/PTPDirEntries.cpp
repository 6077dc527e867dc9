// Folder listings delivered page by page: the entry list is built at a
// listing's first call, then written out as directory entries (attributes,
// size, time stamp, name), as many whole entries as a page holds.
#include <cstring>
#include <string>
#include <vector>

#include "ptp/PTPDirListing.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPFileFormats.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"

namespace camlink {
namespace {

constexpr UInt16 kAttributeFolderEntry = 0x80;
constexpr UInt16 kCompanionAttributesUnread = 0x20;
constexpr UInt16 kPTPFormatRaw = 0xB101;
constexpr UInt16 kPTPFormatMovie = 0x300A;
// attributes, size, time stamp
constexpr UInt32 kEntryHeadBytes = 10;
constexpr char kEnteredPrefix[] = ".\\";
constexpr UInt32 kPrefixRoom = sizeof kEnteredPrefix - 1;
constexpr char kLeaveName[] = "..";

// The listing under way. Host's thread only.
struct Listing {
  std::vector<PTPCollectInfo> entries;
  UInt32 next = 0;  // gCollectDirEntriesIdx: next entry to deliver, 0 when none is under way
  std::string path;
  UInt8 depth = 0;
};
Listing gListing;

struct Entry {
  UInt16 attributes;
  UInt32 size;
  UInt32 timeStamp;
  std::string name;
};

UInt32 EntryBytes(const Entry& e) { return kEntryHeadBytes + UInt32(e.name.size()) + 1; }

void PutEntry(UInt8* page, UInt32* written, const Entry& e) {
  UInt8* at = page + *written;
  std::memcpy(at, &e.attributes, sizeof e.attributes);
  std::memcpy(at + 2, &e.size, sizeof e.size);
  std::memcpy(at + 6, &e.timeStamp, sizeof e.timeStamp);
  std::memcpy(at + kEntryHeadBytes, e.name.c_str(), e.name.size() + 1);
  *written += EntryBytes(e);
}

// The ".THM" companion of a raw or movie file, when its ObjectInfo can be read.
bool CompanionOf(PTPDataBlock* ptpBlockPtr, UInt32 handle, Entry* companion) {
  ImageObjectRecord object{};
  object.objectHandle = handle;
  PTPObjectInfoBlock block{&object, 0};
  if (MappedStatus(GetObjectInfo(ptpBlockPtr, &block)) != 0) return false;
  PTPObjectAttributesBlock attributes{handle, 0};
  bool attributesRead = MappedStatus(GetObjectAttributes(ptpBlockPtr, &attributes)) == 0;
  char name[sizeof object.fileName + 1] = {};
  std::memcpy(name, object.fileName, sizeof object.fileName);
  ChangeStrToTHM(name);
  companion->attributes =
      attributesRead ? PTPAttributeToQLAttribute(0, attributes.AttributesData) : kCompanionAttributesUnread;
  companion->size = object.thumbnailSize;
  companion->timeStamp = CaptureDateToTimeStamp(object.captureDate);
  companion->name = name;
  return true;
}

// The first entry of a listing: the start folder as the caller named it.
SInt32 StartEntry(PTPDataBlock* ptpBlockPtr, UInt32 handle, const char* path, Entry* e) {
  *e = {kAttributeFolderEntry, 0, 0, path};
  if (handle == 0) return 0;
  ObjectInfoExDataSet info{};
  SInt32 status = GetOneObjectInfoExProcess(ptpBlockPtr, handle, &info);
  e->size = info.FileSize;
  e->timeStamp = info.FileStamp;
  return status;
}

// Writes entries from gListing.next on while they fit; the room check covers
// an entry together with its companion.
SInt32 WritePage(PTPDataBlock* ptpBlockPtr, UInt8* page, UInt32 room, UInt32* written) {
  while (gListing.next < gListing.entries.size()) {
    const PTPCollectInfo& item = gListing.entries[gListing.next];
    Entry entry{kAttributeFolderEntry, 0, 0, kLeaveName};
    Entry companion{};
    bool hasCompanion = false;
    if (item.ChangeDir != kCollectLeave) {
      ObjectInfoExDataSet info{};
      if (SInt32 status = GetOneObjectInfoExProcess(ptpBlockPtr, item.Handle, &info)) return status;
      bool entered = item.ChangeDir == kCollectEnter;
      entry = {entered ? kAttributeFolderEntry : PTPAttributeToQLAttribute(info.FileAttributes, 0), info.FileSize,
               info.FileStamp, entered ? std::string(kEnteredPrefix) + info.FileName : info.FileName};
      if (info.ObjectFormatCode == kPTPFormatRaw || info.ObjectFormatCode == kPTPFormatMovie)
        hasCompanion = CompanionOf(ptpBlockPtr, item.Handle, &companion);
    }
    // Every object's entry is counted with room for the ".\\" prefix, which an
    // entered folder's name already has.
    UInt32 needed = EntryBytes(entry) + (item.ChangeDir == kCollectPlain ? kPrefixRoom : 0) +
                    (hasCompanion ? EntryBytes(companion) : 0);
    if (*written + needed > room) {
      // A page that cannot hold even one entry would be asked for again and again.
      return *written == 0 ? -1 : 0;
    }
    PutEntry(page, written, entry);
    if (hasCompanion) PutEntry(page, written, companion);
    ++gListing.next;
  }
  return 0;
}

SInt32 StartListing(PTPDataBlock* ptpBlockPtr, const char* path, UInt8 depth, UInt8* page, UInt32 room,
                    UInt32* written) {
  gListing.path = path;
  gListing.depth = depth;
  SInt32 status = CreateCollectDirEntries(ptpBlockPtr, path, depth, &gListing.entries);
  if (status != 0 || gListing.entries.empty()) return status;
  Entry start{};
  status = StartEntry(ptpBlockPtr, gListing.entries[0].Handle, path, &start);
  if (status != 0) return status;
  if (EntryBytes(start) > room) return -1;
  PutEntry(page, written, start);
  gListing.next = 1;
  return 0;
}

}  // namespace

void AbandonCollectDirEntries() { gListing = {}; }

SInt32 PTP_CollectDirEntries(const char* cFullPath, UInt8 depth, void* entryInfos, SInt32* num, UInt8* last) {
  if (!cFullPath || !entryInfos || !num || !last || *num < 0) return -1;
  if (!PTPContextReady()) return kPTPNoBuffer;
  PTPDataBlock* ptp = &gPTPBlock;
  auto* page = static_cast<UInt8*>(entryInfos);
  UInt32 room = UInt32(*num);
  UInt32 written = 0;
  *num = 0;
  *last = 0;
  bool goesOn = gListing.next != 0 && gListing.path == cFullPath && gListing.depth == depth;
  SInt32 status = 0;
  if (!goesOn) {
    AbandonCollectDirEntries();
    status = StartListing(ptp, cFullPath, depth, page, room, &written);
  }
  if (status == 0 && gListing.next != 0) status = WritePage(ptp, page, room, &written);
  if (status != 0) {
    AbandonCollectDirEntries();
    return status;
  }
  if (gListing.next == 0 || gListing.next >= gListing.entries.size()) {
    // Complete (or a path with no entries: nothing written).
    if (gListing.entries.empty() && room > kEntryHeadBytes) page[kEntryHeadBytes] = 0;
    *last = 1;
    AbandonCollectDirEntries();
  }
  *num = SInt32(written);
  return 0;
}

}  // namespace camlink
