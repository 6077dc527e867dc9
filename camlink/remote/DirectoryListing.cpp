// Folder listings: the camera announces the listing's length once and the
// host takes it page by page; an entry cut at the end of a page is carried to
// the next one. And the camera's drive names.
#include <algorithm>
#include <cstring>
#include <vector>

#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Converts an entry's head (attributes, size, time stamp) to host order in
// place.
void ConvertEntryHead(UInt8* entry) {
  platform::LittleEndianReader wire(entry, kEntryHeadBytes);
  UInt16 attributes = wire.u16();
  UInt32 size = wire.u32();
  UInt32 timeStamp = wire.u32();
  std::memcpy(entry, &attributes, sizeof attributes);
  std::memcpy(entry + 2, &size, sizeof size);
  std::memcpy(entry + 6, &timeStamp, sizeof timeStamp);
}

// How the whole entries at the start of `page` end.
struct PageScan {
  UInt32 whole = 0;    // bytes of whole entries, converted
  bool ended = false;  // an entry with an empty name ends the listing
  bool bad = false;    // a name longer than an entry may be
};

PageScan ScanEntries(UInt8* page, UInt32 filled) {
  PageScan scan;
  while (filled - scan.whole > kEntryHeadBytes) {
    UInt8* entry = page + scan.whole;
    UInt32 nameRoom = std::min(filled - scan.whole - kEntryHeadBytes, kEntryNameMaxBytes);
    auto* end = static_cast<UInt8*>(std::memchr(entry + kEntryHeadBytes, 0, nameRoom));
    if (!end) {
      scan.bad = nameRoom == kEntryNameMaxBytes;
      break;
    }
    if (end == entry + kEntryHeadBytes) {
      scan.ended = true;
      break;
    }
    ConvertEntryHead(entry);
    scan.whole = UInt32(end + 1 - page);
  }
  return scan;
}

bool AllZero(const UInt8* bytes, UInt32 count) {
  return std::all_of(bytes, bytes + count, [](UInt8 b) { return b == 0; });
}

// The next page of the listing into `page` (room for `room` bytes).
SInt32 CollectPage(QLUSBInterfaceHandle intf, const MyCollectDrEntrParam& p, UInt32 room) {
  GetFileRecord& rec = gGetFileRec;
  bool goesOn = FileStreamGoesOn(kTransferListing, kMsgCollectDirEntries) && rec.depth == p.depth &&
                std::strcmp(rec.name, p.path) == 0;
  if (!goesOn) {
    UInt32 pathBytes = PathBytes(p.path);
    platform::LittleEndianWriter args = QLUSBCommandArgs();
    args.u8(p.depth);
    args.bytes(std::span(reinterpret_cast<const UInt8*>(p.path), pathBytes));
    args.u16(0);
    SInt32 status = StartFileStream(intf, kTransferListing, kMsgCollectDirEntries, args);
    if (status != 0) return status;
    std::memcpy(rec.name, p.path, pathBytes);
    rec.depth = p.depth;
  }

  UInt8* page = static_cast<UInt8*>(p.entryInfo);
  UInt32 filled = rec.temp;
  std::memcpy(page, rec.reserve, filled);
  rec.temp = 0;
  while (rec.rest > 0) {
    UInt32 piece = std::min(room - filled, kListingReadBytes);
    if (piece < rec.rest && piece < kBulkReadUnitBytes) break;  // the page is full
    UInt32 copied = 0;
    SInt32 status = QLUSBDataInPiece(intf, std::span(page + filled, piece), &rec.rest, &copied);
    if (status != 0) return status;
    filled += copied;
    rec.readSIze += copied;
  }

  PageScan scan = ScanEntries(page, filled);
  UInt32 tail = filled - scan.whole;
  // A name too long, or an entry cut at the very end of the listing: the
  // listing is not what it claims to be.
  if (scan.bad || (!scan.ended && rec.rest == 0 && !AllZero(page + scan.whole, tail))) return kQLUSBTransferFailed;
  *p.size = SInt32(scan.whole);
  if (scan.ended || rec.rest == 0) {
    *p.last = 1;
    // What follows an ending entry is not listing; the next frame drops it.
    QLUSBAbandonDataIn();
    ClearGetFileRec();
  } else {
    std::memcpy(rec.reserve, page + scan.whole, tail);
    rec.temp = tail;
  }
  return 0;
}

}  // namespace

SInt32 QLUSBCollectDirEntries(MyCommandPtr cmd_Ptr) {
  MyCollectDrEntrParam* p = Param<MyCollectDrEntrParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!PathBytes(p->path) || !p->entryInfo || !p->size || !p->last || *p->size < SInt32(kMinListingPageBytes))
    return kQLUSBBadRequest;
  UInt32 room = UInt32(*p->size);
  *p->size = 0;
  *p->last = 0;
  SetBlukTimout(kListingBlukTimoutTicks);
  SInt32 status = CollectPage(cmd_Ptr->intf, *p, room);
  if (status != 0) ClearGetFileRec();
  SetBlukTimout(kAfterListingBlukTimoutTicks);
  return status;
}

SInt32 QLUSBStopCollectDirEntries(MyCommandPtr cmd_Ptr) {
  cmd_Ptr->errCode = kQLUSBNotSupported;
  return 0;
}

SInt32 QLUSBGetLogicalDriveString(MyCommandPtr cmd_Ptr) {
  MyGetLogicalDrvStrParam* p = Param<MyGetLogicalDrvStrParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->outDrvName || p->capacity < 2) return kQLUSBBadRequest;
  UInt32 rest = 0;
  SInt32 status = QLUSBDataInStart(cmd_Ptr->intf, kMsgGetLogicalDriveString, 0, 0, &rest);
  if (status != 0) return status;
  // The names as far as the read buffer holds them; the rest is dropped
  // before the next frame.
  std::vector<UInt8> names(std::min(rest, kBlukInBufBytes));
  UInt32 got = 0;
  while (rest > 0) {
    UInt32 piece = std::min(UInt32(names.size()) - got, rest);
    if (piece < rest && piece < kBulkReadUnitBytes) break;
    UInt32 copied = 0;
    status = QLUSBDataInPiece(cmd_Ptr->intf, std::span(names.data() + got, piece), &rest, &copied);
    if (status != 0) return status;
    got += copied;
  }
  if (rest > 0) QLUSBAbandonDataIn();
  // The whole names that fit with the list's final zero, then that zero.
  UInt32 end = std::min(got, p->capacity - 1);
  while (end > 0 && names[end - 1] != 0) --end;
  if (end > 0) std::memcpy(p->outDrvName, names.data(), end);
  p->outDrvName[end] = 0;
  if (end == 0) p->outDrvName[1] = 0;
  return 0;
}

}  // namespace camlink
