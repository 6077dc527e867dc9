/*
 * Implements the compact camera's control commands. Each handler reads its parameter block through
 * Param and writes little-endian arguments into the writer from QLUSBCommandArgs. It then runs one
 * exchange through RunCommandExchange, which sends the frame, reads a reply of the requested
 * length and copies the camera's errCode into the command. Two results come back separately: the
 * return value is the transport status, and cmd_Ptr->errCode is the camera's answer, set only when
 * the exchange succeeded. Results are decoded with a fresh little-endian reader and stored in host
 * order. QLUSBFormatDisk does its own send and read so it can lengthen the bulk timeout around the
 * format.
 */
#include "remote/ControlCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Reply lengths the commands ask for (header included).
constexpr UInt32 kReadQuery = 160;
constexpr UInt32 kReadGetCameraTime = 96;
constexpr UInt32 kReadGetFileNamePrefix = 96;
constexpr UInt32 kReadGetCurrentAvail = 100;
constexpr UInt32 kReadGetCFInfo = 88;
constexpr UInt32 kReadGetDevelopParam = 128;
constexpr UInt32 kReadGetFunctionInfo = 916;
constexpr UInt32 kReadGetCustomizeSpec = 68;
constexpr UInt32 kReadGetCustomizeItemInfo = 100;
constexpr UInt32 kReadFormatDisk = 88;

// Result layouts (bytes after errCode).
constexpr UInt32 kWordBytes = sizeof(UInt32);
constexpr UInt32 kModelNameFieldBytes = 32;
// The owner-name field takes whatever the 160-byte query reply leaves after the frame header, the
// reply head, the two version words and the model name.
constexpr UInt32 kQueryOwnerNameFieldBytes =
    kReadQuery - kFrameHeaderBytes - kReplyHeadBytes - 2 * kWordBytes - kModelNameFieldBytes;
constexpr UInt32 kQueryResultBytes = 2 * kWordBytes + kModelNameFieldBytes + kQueryOwnerNameFieldBytes;
constexpr UInt32 kTimeInfoResultBytes = 3 * kWordBytes;
constexpr UInt32 kDevelopParamWords = 6;  // index, valid, enhance, noiseLevel, colorLevel, contrast
constexpr UInt32 kDevelopReservedBytes = 20;
constexpr UInt32 kCFInfoResultBytes = 2 * kWordBytes + sizeof(tagDECFInfo);
constexpr UInt32 kCustomizeSpecResultBytes = 5 * kWordBytes;
constexpr UInt32 kCustomItemResultBytes = sizeof(qlCustomItemSpec);

// The format message: selector and boot flag, the label field, a reserved
// area, then the drive name.
constexpr UInt32 kEraseSelectorFormat = 1;
constexpr UInt32 kFormatReservedBytes = 128;

// One zero block serves every reserved area; WriteZeros is called with 20, 40 and 128 bytes, none
// longer than this array.
constexpr UInt8 kZeros[kFormatReservedBytes] = {};

// Reserved fields are zeros on the wire (the buffer holds the last frame).
void WriteZeros(platform::LittleEndianWriter& args, UInt32 bytes) { args.bytes(std::span(kZeros, bytes)); }

// Each call starts a new reader at the first result byte, so every handler decodes from the start
// of the results.
platform::LittleEndianReader Results(const QLUSBReply& reply) { return platform::LittleEndianReader(reply.results); }

// Copies a string field of the reply: at most dstSize - 1 bytes, up to its
// first zero byte, always terminated.
void CopyWireString(std::span<const UInt8> field, char* dst, UInt32 dstSize) {
  // A 32-byte field holding ABC followed by zeros, copied into a 32-byte dst, first gives length
  // min(32, 31) = 31, then is cut at the zero to 3. A field with no zero is cut at dstSize - 1.
  size_t length = std::min<size_t>(field.size(), dstSize - 1);
  length = std::find(field.begin(), field.begin() + length, UInt8(0)) - field.begin();
  std::memcpy(dst, field.data(), length);
  dst[length] = 0;
}

// Output pointers in the parameter blocks may be NULL; the decoded value is then dropped.
void StoreWord(UInt32* word, UInt32 value) {
  if (word) *word = value;
}
void StoreWord(SInt32* word, SInt32 value) {
  if (word) *word = value;
}

// Commands with no arguments but a reserved zero word.
SInt32 ReservedWordExchange(MyCommandPtr cmd, UInt32 messageID, UInt32 readBytes, UInt32 resultBytes,
                            QLUSBReply* reply) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(0);
  return RunCommandExchange(cmd, messageID, 0, args, readBytes, resultBytes, reply);
}

// Commands without arguments or results.
SInt32 StatusOnly(MyCommandPtr cmd, UInt32 messageID) {
  QLUSBReply reply;
  // kReadStatusOnly with zero result bytes means only errCode is taken from the reply.
  return RunCommandExchange(cmd, messageID, 0, QLUSBCommandArgs(), kReadStatusOnly, 0, &reply);
}

// Commands that send one word and get their status back.
SInt32 SendWord(MyCommandPtr cmd, UInt32 messageID) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(*Param<UInt32>(cmd));
  QLUSBReply reply;
  return RunCommandExchange(cmd, messageID, 0, args, kReadStatusOnly, 0, &reply);
}

// Commands without arguments that answer one word into the caller's word.
SInt32 GetWord(MyCommandPtr cmd, UInt32 messageID) {
  QLUSBReply reply;
  // The word is stored only after a successful exchange; on a transport error the caller's word
  // keeps its old value.
  SInt32 status = RunCommandExchange(cmd, messageID, 0, QLUSBCommandArgs(), kReadOneWord, kWordBytes, &reply);
  if (status != 0) return status;
  *Param<UInt32>(cmd) = Results(reply).u32();
  return 0;
}

// Commands that send or fetch a fixed block of bytes.
SInt32 SendBytes(MyCommandPtr cmd, UInt32 messageID, UInt32 bytes) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  // The parameter block is sent as raw bytes in host layout, with no byte-order conversion.
  args.bytes(std::span(Param<const UInt8>(cmd), bytes));
  QLUSBReply reply;
  return RunCommandExchange(cmd, messageID, 0, args, kReadStatusOnly, 0, &reply);
}

}  // namespace

SInt32 RunCommandExchange(MyCommandPtr cmd_Ptr, UInt32 messageID, UInt32 refConst,
                          const platform::LittleEndianWriter& args, UInt32 readBytes, UInt32 resultBytes,
                          QLUSBReply* reply) {
  // errCode is cleared first, so a refused request or a transport error never leaves the previous
  // command's camera code behind.
  cmd_Ptr->errCode = 0;
  // A writer that is not ok means no frame is sent; the caller sees kQLUSBBadRequest with errCode
  // 0.
  if (!args.ok()) return kQLUSBBadRequest;
  // The argument length is however many bytes the writer has taken, for example 12 for the
  // set-time arguments.
  SInt32 status =
      QLUSBCommandExchange(cmd_Ptr->intf, messageID, refConst, UInt32(args.position()), readBytes, resultBytes, reply);
  if (status != 0) return status;
  cmd_Ptr->errCode = reply->errCode;
  return 0;
}

SInt32 QLUSBQuery(MyCommandPtr cmd_Ptr) {
  const MyQueryParam* block = Param<const MyQueryParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  // A capacity of at least 44 keeps QueryOwnerNameBytes from underflowing. 44 leaves room for 3
  // characters and a terminator; 300 gives min(259, 255) + 1 = 256 bytes at offset 40.
  if (!block->outInfo || block->capacity < sizeof(QLQueryInfo)) return kQLUSBBadRequest;
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgQuery, 0, QLUSBCommandArgs(), kReadQuery, kQueryResultBytes, &reply);
  if (status != 0) return status;
  QLQueryInfo* info = block->outInfo;
  platform::LittleEndianReader results = Results(reply);
  info->remoteAPIVersion = results.u32();
  info->firmwareVersion = results.u32();
  // The model name is cut to at most 31 characters plus its terminator.
  CopyWireString(results.view(kModelNameFieldBytes), info->modelName, sizeof info->modelName);
  // The owner name runs on past the declared record, into the room the
  // caller gave.
  CopyWireString(results.view(kQueryOwnerNameFieldBytes), reinterpret_cast<char*>(info) + kQLQueryOwnerNameOffset,
                 QueryOwnerNameBytes(block->capacity));
  return 0;
}

SInt32 QLUSBGetCameraTime(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetCameraTime, 0, QLUSBCommandArgs(), kReadGetCameraTime,
                                     kTimeInfoResultBytes, &reply);
  if (status != 0) return status;
  // The two later words are read as signed, matching QLTimeInfo, and the record is written only
  // after a successful exchange.
  QLTimeInfo* time = Param<QLTimeInfo>(cmd_Ptr);
  platform::LittleEndianReader results = Results(reply);
  time->cameraTime = results.u32();
  time->timeZone = results.i32();
  time->timeZoneInfo = results.i32();
  return 0;
}

SInt32 QLUSBSetCameraTime(MyCommandPtr cmd_Ptr) {
  const QLTimeInfo* time = Param<const QLTimeInfo>(cmd_Ptr);
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  // The arguments go in the same order and signedness in which QLUSBGetCameraTime decodes them, 12
  // bytes in all.
  args.u32(time->cameraTime);
  args.i32(time->timeZone);
  args.i32(time->timeZoneInfo);
  QLUSBReply reply;
  return RunCommandExchange(cmd_Ptr, kMsgSetCameraTime, 0, args, kReadStatusOnly, 0, &reply);
}

SInt32 QLUSBSetOwnerName(MyCommandPtr cmd_Ptr) {
  const char* name = Param<const char>(cmd_Ptr);
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  // The name goes with no separate length word; its length is the frame's argument length.
  args.bytes(std::span(reinterpret_cast<const UInt8*>(name), GetStrLength(name)));
  QLUSBReply reply;
  return RunCommandExchange(cmd_Ptr, kMsgSetOwnerName, 0, args, kReadStatusOnly, 0, &reply);
}

SInt32 QLUSBGetFileNamePrefix(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetFileNamePrefix, 0, QLUSBCommandArgs(), kReadGetFileNamePrefix,
                                     kFileNamePrefixBytes, &reply);
  if (status != 0) return status;
  // The 12 prefix bytes are kept as they arrive, with no byte-order conversion, so
  // QLUSBSetFileNamePrefix can send them back unchanged.
  std::memcpy(cmd_Ptr->param, reply.results.data(), kFileNamePrefixBytes);
  return 0;
}

SInt32 QLUSBSetFileNamePrefix(MyCommandPtr cmd_Ptr) {
  return SendBytes(cmd_Ptr, kMsgSetFileNamePrefix, kFileNamePrefixBytes);
}

SInt32 QLUSBGetBuzzerSetting(MyCommandPtr cmd_Ptr) { return GetWord(cmd_Ptr, kMsgGetBuzzerSetting); }
SInt32 QLUSBSetBuzzerSetting(MyCommandPtr cmd_Ptr) { return SendWord(cmd_Ptr, kMsgSetBuzzerSetting); }
SInt32 QLUSBGetCameraBodyID(MyCommandPtr cmd_Ptr) { return GetWord(cmd_Ptr, kMsgGetCameraBodyID); }
SInt32 QLUSBGetCFGateStatus(MyCommandPtr cmd_Ptr) { return GetWord(cmd_Ptr, kMsgGetCFGateStatus); }
SInt32 QLUSBSetUILock(MyCommandPtr cmd_Ptr) { return SendWord(cmd_Ptr, kMsgSetUILock); }
SInt32 QLUSBResetUILock(MyCommandPtr cmd_Ptr) { return StatusOnly(cmd_Ptr, kMsgResetUILock); }
SInt32 QLUSBRefreshSystemEnviron(MyCommandPtr cmd_Ptr) { return StatusOnly(cmd_Ptr, kMsgRefreshSystemEnviron); }

SInt32 QLUSBGetCurrentBatteryStatus(MyCommandPtr cmd_Ptr) {
  MyBatteryStatusParam* block = Param<MyBatteryStatusParam>(cmd_Ptr);
  QLUSBReply reply;
  // keepDevice travels as the frame's refConst, not as an argument.
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetCurrentBatteryStatus, block->keepDevice, QLUSBCommandArgs(),
                                     kReadOneWord, kWordBytes, &reply);
  if (status != 0) return status;
  StoreWord(block->status, Results(reply).u32());
  return 0;
}

SInt32 QLUSBKeepDeviceOn(MyCommandPtr cmd_Ptr) {
  UInt32 dropped = 0;
  // The status goes into a local word and is dropped; what matters is the exchange made with
  // kKeepDeviceOnRefConst.
  MyBatteryStatusParam keepAlive{&dropped, kKeepDeviceOnRefConst};
  void* param = cmd_Ptr->param;
  // The command's own param is swapped for the local block for this one call and restored before
  // returning, whatever the status.
  cmd_Ptr->param = &keepAlive;
  SInt32 status = QLUSBGetCurrentBatteryStatus(cmd_Ptr);
  cmd_Ptr->param = param;
  return status;
}

SInt32 QLUSBGetCurrentAvail(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetCurrentAvail, 0, QLUSBCommandArgs(), kReadGetCurrentAvail,
                                     kCurrentAvailBytes, &reply);
  if (status != 0) return status;
  platform::LittleEndianReader results = Results(reply);
  UInt8* block = Param<UInt8>(cmd_Ptr);
  // The four words at offsets 0, 4, 8 and 12 are each decoded, then copied with memcpy so the byte
  // block need not be aligned for UInt32.
  for (UInt32 offset = 0; offset < kCurrentAvailBytes; offset += kWordBytes) {
    UInt32 word = results.u32();
    std::memcpy(block + offset, &word, kWordBytes);
  }
  return 0;
}

SInt32 QLUSBGetCFInfo(MyCommandPtr cmd_Ptr) {
  MyGetCFInfoParam* block = Param<MyGetCFInfoParam>(cmd_Ptr);
  QLUSBReply reply;
  SInt32 status =
      RunCommandExchange(cmd_Ptr, kMsgGetCFInfo, 0, QLUSBCommandArgs(), kReadGetCFInfo, kCFInfoResultBytes, &reply);
  if (status != 0) return status;
  platform::LittleEndianReader results = Results(reply);
  StoreWord(block->slotID, results.u32());
  StoreWord(block->tMsg, results.i32());
  // The CF record is assembled in a zeroed local, so productInfo ends terminated and untouched
  // bytes are zero before the record is copied out whole.
  tagDECFInfo info{};
  info.CFID = results.i32();
  info.productInfoTruncated = results.i32();
  results.bytes(info.tpllv1);
  CopyWireString(results.view(sizeof info.productInfo), info.productInfo, sizeof info.productInfo);
  // outInfo may be NULL, and slotID and tMsg are stored independently, so a caller can ask for any
  // subset.
  if (block->outInfo) std::memcpy(block->outInfo, &info, sizeof info);
  return 0;
}

SInt32 QLUSBSetDevelopParamSetting(MyCommandPtr cmd_Ptr) {
  const MySetDvlpParam* block = Param<const MySetDvlpParam>(cmd_Ptr);
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(block->index);
  args.u32(block->valid);
  args.i32(block->enhance);
  args.i32(block->noiseLevel);
  args.i32(block->colorLevel);
  args.i32(block->contrast);
  // Six words plus 20 zero bytes make a 44-byte argument area.
  WriteZeros(args, kDevelopReservedBytes);
  QLUSBReply reply;
  return RunCommandExchange(cmd_Ptr, kMsgSetDevelopParamSetting, 0, args, kReadStatusOnly, 0, &reply);
}

SInt32 QLUSBGetDevelopParamSetting(MyCommandPtr cmd_Ptr) {
  MyDevelopParam* block = Param<MyDevelopParam>(cmd_Ptr);
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(block->index);
  // The request keeps the set command's 44-byte layout: the index, then 5 * 4 + 20 = 40 zero
  // bytes.
  WriteZeros(args, (kDevelopParamWords - 1) * kWordBytes + kDevelopReservedBytes);
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetDevelopParamSetting, 0, args, kReadGetDevelopParam,
                                     kDevelopParamWords * kWordBytes, &reply);
  if (status != 0) return status;
  platform::LittleEndianReader results = Results(reply);
  results.skip(kWordBytes);  // the index again
  StoreWord(block->valid, results.u32());
  StoreWord(block->enhance, results.i32());
  StoreWord(block->noiseLevel, results.i32());
  StoreWord(block->colorLevel, results.i32());
  StoreWord(block->contrast, results.i32());
  return 0;
}

SInt32 QLUSBGetCameraFunctionInfo(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status = RunCommandExchange(cmd_Ptr, kMsgGetCameraFunctionInfo, 0, QLUSBCommandArgs(), kReadGetFunctionInfo,
                                     kFunctionInfoBytes, &reply);
  if (status != 0) return status;
  // The results are decoded straight into the caller's FUNCTION_INFO, and only the transport
  // status is returned.
  DecodeFunctionInfo(reply.results, Param<FUNCTION_INFO>(cmd_Ptr));
  return 0;
}

SInt32 QLUSBExitPlayBackMode(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  // Sends the reserved zero word and takes only errCode back.
  return ReservedWordExchange(cmd_Ptr, kMsgExitPlayBackMode, kReadStatusOnly, 0, &reply);
}

SInt32 QLUSBGetCustomizeSpec(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status =
      ReservedWordExchange(cmd_Ptr, kMsgGetCustomizeSpec, kReadGetCustomizeSpec, kCustomizeSpecResultBytes, &reply);
  if (status != 0) return status;
  // Only the five counters are written; the caller's itemList keeps what it held.
  qlCustomizeSpec* spec = Param<qlCustomizeSpec>(cmd_Ptr);
  platform::LittleEndianReader results = Results(reply);
  spec->versionID = results.u32();
  spec->maxAreaSize = results.u32();
  spec->itemNum = results.u32();
  spec->customNum = results.u32();
  spec->startNum = results.u32();
  return 0;
}

SInt32 QLUSBGetCustomizeItemInfo(MyCommandPtr cmd_Ptr) {
  QLUSBReply reply;
  SInt32 status = ReservedWordExchange(cmd_Ptr, kMsgGetCustomizeItemInfo, kReadGetCustomizeItemInfo,
                                       kCustomItemResultBytes, &reply);
  if (status != 0) return status;
  qlCustomItemSpec* item = Param<qlCustomItemSpec>(cmd_Ptr);
  platform::LittleEndianReader results = Results(reply);
  item->kindID = results.u32();
  item->maxSize = results.u32();
  item->maxMSpec = results.u32();
  item->formatID = results.u32();
  return 0;
}

SInt32 QLUSBFormatDisk(MyCommandPtr cmd_Ptr) {
  const MyFormatDiskParam* block = Param<const MyFormatDiskParam>(cmd_Ptr);
  // errCode is cleared before the parameter check because this handler does not go through
  // RunCommandExchange.
  cmd_Ptr->errCode = 0;
  if (!block->label || !block->volName) return kQLUSBBadRequest;
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(kEraseSelectorFormat);
  args.u32(0);  // not a boot disk
  char label[kVolumeLabelFieldBytes] = {};
  CStringCopy(block->label, label, sizeof label);
  args.bytes(std::span(reinterpret_cast<const UInt8*>(label), sizeof label));
  WriteZeros(args, kFormatReservedBytes);
  // The argument layout is selector word 1, boot word 0, the label field, 128 zero bytes, then the
  // drive name.
  args.bytes(std::span(reinterpret_cast<const UInt8*>(block->volName), GetStrLength(block->volName)));
  if (!args.ok()) return kQLUSBBadRequest;

  // Sent and read in two steps, rather than through RunCommandExchange, so the bulk timeout can be
  // raised between them for the format's long reply.
  SInt32 status = QLUSBSendCommand(cmd_Ptr->intf, kCategoryCommand, kMsgFormatDisk, 0, UInt32(args.position()));
  if (status != 0) return status;
  SetBlukTimout(kFormatBlukTimoutTicks);
  QLUSBReply reply;
  status = QLUSBReadReply(cmd_Ptr->intf, kReadFormatDisk, kWordBytes, &reply);
  if (status == 0) {
    cmd_Ptr->errCode = reply.errCode;
    // The reply's one word and the caller's contH form the progress record handed to the callback.
    FormatProgParam_X progress{Results(reply).u32(), block->contH};
    if (reply.errCode == 0 && block->progress) {
      // The callback runs only when the camera accepted the format and a callback was given; its
      // pointer-sized result becomes the handler's status.
      status = SInt32(reinterpret_cast<std::intptr_t>(InvokeThreadEntryUPP(&progress, block->progress)));
    }
  }
  // The after-format timeout is set whenever the send succeeded, even if the read failed; a failed
  // send returns before either timeout change.
  SetBlukTimout(kAfterFormatBlukTimoutTicks);
  return status;
}

SInt32 QLUSBEraseAll(MyCommandPtr cmd_Ptr) {
  // Puts not-supported in errCode and returns status 0 without an exchange; the stop commands for
  // erase and format return the same answer.
  cmd_Ptr->errCode = kQLUSBNotSupported;
  return 0;
}
SInt32 QLUSBStopEraseAll(MyCommandPtr cmd_Ptr) { return QLUSBEraseAll(cmd_Ptr); }
SInt32 QLUSBStopFormatDisk(MyCommandPtr cmd_Ptr) { return QLUSBEraseAll(cmd_Ptr); }

}  // namespace camlink
