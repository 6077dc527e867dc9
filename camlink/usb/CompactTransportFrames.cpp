// The frame exchange that every command handler runs: frames built in
// gBlukOutBuf, replies read into gBlukInBuf and checked against their layout.
#include <algorithm>
#include <cstring>

#include "OSUtils.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"
#include "usb/CompactTransportStream.h"

namespace camlink {
namespace {

// Draining reads stop at the first read that finds nothing for this long, and
// after kMaxDrainReads reads, so a camera that keeps talking cannot hold the
// command up.
constexpr UInt32 kDrainNoDataTimeoutMs = 50;
constexpr int kMaxDrainReads = 8;
constexpr UInt32 kReplyHeadAndHeaderBytes = kFrameHeaderBytes + kReplyHeadBytes;
constexpr UInt32 kReplyErrCodeOffset = kReplyHeadAndHeaderBytes - sizeof(UInt32);

UInt32 RoundUpToReadUnit(UInt32 bytes) {
  CalcReadCount(&bytes);
  return bytes;
}

// Drops what an earlier, failed command left on bulk in: the camera is asked
// to forget its pending data, and whatever is still on its way is read and
// discarded.
void SettleBulkIn(QLUSBInterfaceHandle intf, UInt8* in) {
  if (!gBulkInNeedsReset.exchange(false)) return;
  UInt8 request[kFrameHeaderBytes] = {};
  QLUSBResetBulkInData(intf, request, sizeof request);
  for (int read = 0; read < kMaxDrainReads; ++read) {
    UInt32 count = kMaxBulkReadBytes;
    if (ReadBulkPipe(intf, kBulkInPipe, in, &count, kDrainNoDataTimeoutMs, 0) != kIOReturnSuccess || count == 0) break;
  }
}

// Writes the header of a frame into the first 64 bytes of gBlukOutBuf.
void WriteHeader(UInt8* out, UInt16 category, UInt32 totalLength, UInt32 parameter) {
  QLUSB_HEADER header{};
  header.TotalLength = totalLength;
  header.Category = category;
  header.Parameter = parameter;
  platform::LittleEndianWriter writer(out, kFrameHeaderBytes);
  EncodeQLUSBHeader(header, writer);
}

// Header and message head of a command whose arguments already lie at
// kCommandArgsOffset; the message size, or 0 when the message does not fit.
UInt32 WriteCommandHead(UInt8* out, UInt16 category, UInt32 messageID, UInt32 refConst, UInt32 payloadBytes,
                        UInt32 parameter) {
  if (payloadBytes > kMaxCommandArgBytes) return 0;
  UInt32 messageSize = kCommandHeadBytes + payloadBytes;
  WriteHeader(out, category, messageSize, parameter);
  platform::LittleEndianWriter head(out + kFrameHeaderBytes, kCommandHeadBytes);
  head.u32(kMessageAddress);
  head.u32(messageID);
  head.u32(messageSize);
  head.u32(refConst);
  return messageSize;
}

}  // namespace

platform::LittleEndianWriter QLUSBCommandArgs() {
  UInt8* out = gBlukOutBuf.load();
  if (!out) return platform::LittleEndianWriter(std::span<std::uint8_t>());
  return platform::LittleEndianWriter(out + kCommandArgsOffset, kMaxCommandArgBytes);
}

SInt32 QLUSBSendCommand(QLUSBInterfaceHandle intf, UInt16 category, UInt32 messageID, UInt32 refConst,
                        UInt32 argBytes) {
  UInt8* out = gBlukOutBuf.load();
  UInt8* in = gBlukInBuf.load();
  if (!intf || !out || !in) return kQLUSBTransferFailed;
  UInt32 messageSize = WriteCommandHead(out, category, messageID, refConst, argBytes, 0);
  if (messageSize == 0) return kQLUSBBadRequest;
  DropUnfinishedDataIn(intf, in);
  SettleBulkIn(intf, in);
  return RemoteAPICmd(intf, out, kFrameHeaderBytes + messageSize);
}

SInt32 QLUSBReadReply(QLUSBInterfaceHandle intf, UInt32 readBytes, UInt32 resultBytes, QLUSBReply* reply) {
  UInt8* in = gBlukInBuf.load();
  if (!in || !reply) return kQLUSBTransferFailed;
  if (resultBytes > kBlukInBufBytes - kReplyHeadAndHeaderBytes) return kQLUSBBadRequest;
  UInt32 replyBytes = kReplyHeadAndHeaderBytes + resultBytes;
  UInt32 asked = RoundUpToReadUnit(std::max(readBytes, replyBytes));
  if (asked > kBlukInBufBytes) return kQLUSBBadRequest;
  UInt32 count = asked;
  if (BulkIn(intf, in, &count) != 0) return kQLUSBTransferFailed;

  platform::LittleEndianReader header(in, count);
  UInt32 announced = header.u32();
  bool complete = count >= replyBytes;
  // More than the header announces is not this reply (padding, or what
  // follows it): the camera and the host disagree about the frame.
  bool overrun = UInt64(count) > UInt64(kFrameHeaderBytes) + announced;
  if (!complete || overrun) {
    gBulkInNeedsReset.store(true);
    return kQLUSBTransferFailed;
  }
  // A read that filled its request may have left bytes behind on bulk in: the
  // rest of a longer reply, or the start of another reply sent in the same
  // transfer. They are the camera's, not the next command's: it drops them
  // before its frame.
  if (count == asked) gBulkInNeedsReset.store(true);

  // address, messageID, messageSize and echoBackConst are not checked: a
  // camera may fill them otherwise.
  platform::LittleEndianReader errCode(in + kReplyErrCodeOffset, sizeof(UInt32));
  reply->errCode = errCode.u32();
  reply->results = std::span<const UInt8>(in + kReplyHeadAndHeaderBytes, resultBytes);
  reply->following = std::span<const UInt8>(in + replyBytes, count - replyBytes);
  return 0;
}

SInt32 QLUSBCommandExchange(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                            UInt32 readBytes, UInt32 resultBytes, QLUSBReply* reply) {
  SInt32 status = QLUSBSendCommand(intf, kCategoryCommand, messageID, refConst, argBytes);
  if (status != 0) return status;
  return QLUSBReadReply(intf, readBytes, resultBytes, reply);
}

SInt32 QLUSBDataInStart(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                        UInt32* dataBytes) {
  if (!dataBytes) return kQLUSBBadRequest;
  *dataBytes = 0;
  SInt32 status = QLUSBSendCommand(intf, kCategoryDataIn, messageID, refConst, argBytes);
  if (status != 0) return status;
  UInt8* in = gBlukInBuf.load();
  UInt32 count = kFrameHeaderBytes;
  if (BulkIn(intf, in, &count) != 0) return kQLUSBTransferFailed;
  if (count != kFrameHeaderBytes) {
    gBulkInNeedsReset.store(true);
    return kQLUSBTransferFailed;
  }
  platform::LittleEndianReader reader(in, count);
  *dataBytes = DecodeQLUSBHeader(reader).Parameter;
  BeginDataIn(*dataBytes);
  return 0;
}

SInt32 QLUSBDataInPiece(QLUSBInterfaceHandle intf, std::span<UInt8> dst, UInt32* remaining, UInt32* copied) {
  UInt8* in = gBlukInBuf.load();
  if (!in || !remaining || !copied) return kQLUSBBadRequest;
  *copied = 0;
  UInt32 piece = UInt32(std::min<size_t>({*remaining, dst.size(), kMaxBulkReadBytes}));
  // Short of the end of the stream a read must stop at a multiple of 64.
  if (piece < *remaining) piece -= piece % kBulkReadUnitBytes;
  if (piece == 0) return kQLUSBBadRequest;
  UInt32 count = RoundUpToReadUnit(piece);
  // A whole number of read units lands in dst itself; only a stream's last
  // read, rounded up past its end, goes through the bulk-in buffer.
  UInt8* landing = count == piece ? dst.data() : in;
  if (BulkIn(intf, landing, &count) != 0) {
    EndDataIn();
    return kQLUSBTransferFailed;
  }
  // Fewer bytes than the piece, or bytes past the end of the stream (only
  // the last read of a stream can take more than its piece): the camera and
  // the host no longer agree on the stream.
  if (count != piece) {
    gBulkInNeedsReset.store(true);
    EndDataIn();
    return kQLUSBTransferFailed;
  }
  if (landing == in) std::memcpy(dst.data(), in, piece);
  *copied = piece;
  *remaining -= piece;
  TakeDataIn(piece);
  return 0;
}

namespace {

// Moves `count` of the carried bytes at the start of reserve into dst.
void TakeCarried(std::span<UInt8> reserve, UInt32* carried, UInt8* dst, UInt32 count) {
  std::memcpy(dst, reserve.data(), count);
  std::memmove(reserve.data(), reserve.data() + count, *carried - count);
  *carried -= count;
}

}  // namespace

SInt32 QLUSBDataInDeliver(QLUSBInterfaceHandle intf, std::span<UInt8> dst, UInt32* remaining, std::span<UInt8> reserve,
                          UInt32* carried, UInt32* delivered) {
  if (!remaining || !carried || !delivered || reserve.size() < kBulkReadUnitBytes) return kQLUSBBadRequest;
  const UInt32 want = UInt32(std::min<size_t>(dst.size(), UINT32_MAX));
  UInt32 done = std::min(*carried, want);
  TakeCarried(reserve, carried, dst.data(), done);
  SInt32 status = 0;
  while (status == 0 && done<want&& * remaining> 0) {
    UInt32 need = want - done;
    UInt32 copied = 0;
    if (need >= *remaining || need >= kBulkReadUnitBytes) {
      status = QLUSBDataInPiece(intf, dst.subspan(done, need), remaining, &copied);
    } else {
      status = QLUSBDataInPiece(intf, reserve.first(kBulkReadUnitBytes), remaining, carried);
      copied = std::min(need, *carried);
      if (status == 0) TakeCarried(reserve, carried, dst.data() + done, copied);
    }
    if (status == 0) done += copied;
  }
  *delivered = done;
  return status;
}

SInt32 QLUSBDataInSkip(QLUSBInterfaceHandle intf, UInt32 count, std::span<UInt8> scratch, UInt32* remaining,
                       std::span<UInt8> reserve, UInt32* carried, UInt32* dropped) {
  if (!dropped) return kQLUSBBadRequest;
  *dropped = 0;
  SInt32 status = 0;
  UInt32 got = 0;
  for (UInt32 left = count; status == 0 && left > 0 && !scratch.empty(); left -= got) {
    UInt32 piece = UInt32(std::min<size_t>(left, scratch.size()));
    status = QLUSBDataInDeliver(intf, scratch.first(piece), remaining, reserve, carried, &got);
    *dropped += got;
    if (got == 0) break;
  }
  return status;
}

SInt32 QLUSBDataOutExchange(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                            UInt32 dataBytes, UInt32 resultBytes, QLUSBReply* reply) {
  UInt8* out = gBlukOutBuf.load();
  UInt8* in = gBlukInBuf.load();
  if (!intf || !out || !in) return kQLUSBTransferFailed;
  if (dataBytes > kMaxCommandArgBytes || argBytes > kMaxCommandArgBytes - dataBytes) return kQLUSBBadRequest;
  UInt32 payloadBytes = argBytes + dataBytes;
  UInt32 messageSize = kCommandHeadBytes + payloadBytes;

  // The announcement is the header alone; the frame's head and payload
  // behind it stay where they are for the data-out frame.
  WriteCommandHead(out, kCategoryDataOutAnnounce, messageID, refConst, payloadBytes, messageSize + kFrameHeaderBytes);
  DropUnfinishedDataIn(intf, in);
  SettleBulkIn(intf, in);
  SInt32 status = RemoteAPICmd(intf, out, kFrameHeaderBytes);
  if (status != 0) return status;

  UInt32 count = kFrameHeaderBytes;
  if (BulkIn(intf, in, &count) != 0) return kQLUSBTransferFailed;
  if (count != kFrameHeaderBytes) {
    gBulkInNeedsReset.store(true);
    return kQLUSBTransferFailed;
  }
  platform::LittleEndianReader reader(in, count);
  UInt32 answer = DecodeQLUSBHeader(reader).Parameter;
  if (answer != 0) return SInt32(answer);

  WriteHeader(out, kCategoryDataOut, messageSize, 0);
  Delay(kDataOutSendDelayTicks, nullptr);
  status = BulkOut(intf, out, kFrameHeaderBytes + messageSize);
  if (status != 0) return status;
  return QLUSBReadReply(intf, kDataOutReplyReadBytes, resultBytes, reply);
}

}  // namespace camlink
