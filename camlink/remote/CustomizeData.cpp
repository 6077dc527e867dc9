// Customize items: the byte order of their header, and their transfer to the
// camera in blocks, each announced and then sent as one data-out frame.
#include <algorithm>
#include <cstring>

#include "remote/CameraInfo.h"
#include "remote/ControlCommands.h"
#include "remote/ReleaseControl.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Fields of the item's header and of one entry: offset and width.
struct HeaderField {
  UInt32 offset;
  UInt32 width;
};
constexpr HeaderField kHeaderFields[] = {{0, 2}, {2, 4}, {6, 2}, {8, 2}};  // versionID, modelID, dataCount, menuID
constexpr HeaderField kEntryFields[] = {{0, 2}, {2, 4}, {6, 4}};           // kindID, offset, size
constexpr UInt32 kDataCountOffset = 6;

void ConvertFields(UInt8* at, UInt32 bytes, std::span<const HeaderField> fields) {
  for (const HeaderField& field : fields) {
    if (field.offset + field.width > bytes) continue;
    if (field.width == 2) {
      ChangeShort(at + field.offset);
    } else {
      ChangeLong(at + field.offset);
    }
  }
}

UInt16 DataCount(const UInt8* item) {
  UInt16 count = 0;
  std::memcpy(&count, item + kDataCountOffset, sizeof count);
  return count;
}

// customizeID, totalSize, offset and length before the block's bytes.
constexpr UInt32 kSetCustomizeWordBytes = 4 * sizeof(UInt32);
// nextPoint and bytesWritten after errCode.
constexpr UInt32 kSetCustomizeResultBytes = 2 * sizeof(UInt32);
// A block the camera says it took none of, or more than it was sent.
constexpr SInt32 kBlockCountWrong = -1;

}  // namespace

bool CameraSupportsFunction(UInt16 index) {
  const FUNCTION_INFO* info = GetCameraInfoBuf();
  return info && info->totalSizeOfThisStructure != 0 && IsSupportedFunction(index, &info->supportedFunctions, nullptr);
}

void ConvertCustomizeHeader(UInt8* item, UInt32 bytes, bool dataCountIsHost) {
  if (!item || bytes <= kDataCountOffset + sizeof(UInt16)) return;
  UInt16 count = dataCountIsHost ? DataCount(item) : 0;
  ConvertFields(item, bytes, kHeaderFields);
  if (!dataCountIsHost) count = DataCount(item);
  if (count == 0 || kCustomizeHeaderEntriesOffset + UInt32(count) * kCustomizeEntryBytes > bytes) return;
  for (UInt32 i = 0; i < count; ++i)
    ConvertFields(item + kCustomizeHeaderEntriesOffset + i * kCustomizeEntryBytes, kCustomizeEntryBytes, kEntryFields);
}

SInt32 QLUSBSSetCustomizeData(QLUSBInterfaceHandle intf, UInt32 customizeID, UInt32 fileSize, UInt32* offset,
                              UInt32* bufSize, UInt8* data) {
  UInt32 sent = *bufSize;
  *bufSize = 0;
  if (!data || sent > kMaxCommandArgBytes - kSetCustomizeWordBytes) return kQLUSBBadRequest;
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(customizeID);
  args.u32(fileSize);
  args.u32(*offset);
  args.u32(sent);
  args.bytes(std::span<const UInt8>(data, sent));
  if (!args.ok()) return kQLUSBBadRequest;

  QLUSBReply reply;
  SInt32 status = QLUSBDataOutExchange(intf, kMsgSetCustomizeData, 0, kSetCustomizeWordBytes, sent,
                                       kSetCustomizeResultBytes, &reply);
  if (status != 0) return status;
  if (reply.errCode != 0) return SInt32(reply.errCode);
  platform::LittleEndianReader results(reply.results);
  results.u32();  // nextPoint
  UInt32 written = results.u32();
  // A block is taken whole: a camera that took less (nothing included) or
  // more than it was sent would make the loop go on for ever or skip data.
  if (written != sent) return kBlockCountWrong;
  *bufSize = written;
  *offset += written;
  return 0;
}

SInt32 QLUSBSetCustomizeData(MyCommandPtr cmd_Ptr) {
  MySetCstmDataParam* p = Param<MySetCstmDataParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->offset || !p->bufSize || (*p->bufSize > 0 && !p->data)) return kQLUSBBadRequest;
  if (!CameraSupportsFunction(kFunctionSetCustomizeData)) {
    cmd_Ptr->errCode = kQLUSBNotSupported;
    return 0;
  }
  // A block from the item's start begins with its header, which goes on the
  // wire in little-endian order (and stays so in the caller's buffer).
  if (*p->offset == 0) ConvertCustomizeHeader(p->data, *p->bufSize, true);
  UInt32 written = 0;
  SInt32 status = 0;
  while (status == 0 && written < *p->bufSize) {
    UInt32 block = std::min(*p->bufSize - written, kReleaseDataBlockBytes);
    status = QLUSBSSetCustomizeData(cmd_Ptr->intf, p->customizeID, p->fileSize, p->offset, &block, p->data + written);
    written += block;
  }
  *p->bufSize = written;
  return status;
}

}  // namespace camlink
