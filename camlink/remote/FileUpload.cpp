// Uploads: the data goes to the camera in blocks, each announced and then
// sent as one data-out frame behind its path.
#include <algorithm>
#include <cstring>

#include "remote/CameraInfo.h"
#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"

namespace camlink {
namespace {

// mode, offset and length before the path.
constexpr UInt32 kPutFileWordBytes = 3 * sizeof(UInt32);
// nextPoint and byteWritten after errCode.
constexpr UInt32 kPutFileResultBytes = 2 * sizeof(UInt32);
constexpr UInt32 kByteWrittenWord = 1;
// A block the camera says it took none of, or more than it was sent.
constexpr SInt32 kBlockCountWrong = -1;

}  // namespace

SInt32 QLSUSBPutFile(QLUSBInterfaceHandle intf, const char* fileName, const UInt8* data, UInt32 mode, UInt32 offset,
                     SInt32* size) {
  UInt32 pathBytes = PathBytes(fileName);
  UInt8* out = gBlukOutBuf.load();
  UInt32 sent = UInt32(*size);
  UInt32 argBytes = kPutFileWordBytes + pathBytes;
  *size = 0;
  if (pathBytes == 0 || !out || sent > kMaxCommandArgBytes - argBytes) return kQLUSBBadRequest;
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(mode);
  args.u32(offset);
  args.u32(sent);
  args.bytes(std::span(reinterpret_cast<const UInt8*>(fileName), pathBytes));
  if (sent > 0) std::memcpy(out + kCommandArgsOffset + argBytes, data, sent);

  const UInt32 timeout = gBlukTimout.load();
  SetBlukTimout(timeout + kPutFileExtraTimeoutTicks);
  QLUSBReply reply;
  SInt32 status = QLUSBDataOutExchange(intf, kMsgPutFile, 0, argBytes, sent, kPutFileResultBytes, &reply);
  SetBlukTimout(timeout);
  if (status != 0) return status;
  if (reply.errCode != 0) return SInt32(reply.errCode);
  // A camera that took nothing of a block, or more than it was sent, would
  // make the upload loop for ever or skip data.
  UInt32 written = ResultWord(reply, kByteWrittenWord);
  if (written > sent || (written == 0 && sent > 0)) return kBlockCountWrong;
  *size = SInt32(written);
  return 0;
}

SInt32 QLUSBPutFile(MyCommandPtr cmd_Ptr) {
  MyPutFileParam* p = Param<MyPutFileParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!PathBytes(p->fileName) || !p->size || *p->size < 0 || (*p->size > 0 && !p->data) || p->offset < 0)
    return kQLUSBBadRequest;
  const SInt32 block = SInt32(GetPutBlockSize(p->fileName));
  SInt32 done = 0;
  SInt32 status = 0;
  do {
    SInt32 taken = std::min(*p->size - done, block);
    status =
        QLSUSBPutFile(cmd_Ptr->intf, p->fileName, p->data + done, p->mode, UInt32(p->offset) + UInt32(done), &taken);
    done += taken;
  } while (status == 0 && done < *p->size);
  *p->size = done;
  return status;
}

}  // namespace camlink
