// Release control: one control code with its parameter block to the camera,
// and the camera's parameter block back.
#include <algorithm>
#include <cstring>

#include "remote/ControlCommands.h"
#include "remote/ReleaseControl.h"
#include "remote/ReleaseParamConversion.h"

namespace camlink {
namespace {

// controlCode and sizeOfParams before the parameters.
constexpr UInt32 kReleaseControlWordBytes = 2 * sizeof(UInt32);
// echoedBackControlCode and sizeOfParam after errCode.
constexpr UInt32 kReleaseControlResultBytes = 2 * sizeof(UInt32);

}  // namespace

SInt32 QLUSBReleaseControl(MyCommandPtr cmd_Ptr) {
  MyReleaseCtrlParam* p = Param<MyReleaseCtrlParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if ((p->paramSize > 0 && !p->param) || (p->retParamSize > 0 && !p->retParam)) return kQLUSBBadRequest;

  UInt8* out = gBlukOutBuf.load();
  if (!out || p->paramSize > kMaxCommandArgBytes - kReleaseControlWordBytes) return kQLUSBBadRequest;
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(p->code);
  args.u32(p->paramSize);
  // Codes that send no block still send paramSize bytes: zeros, never what an
  // earlier frame left in the buffer.
  UInt8* params = out + kCommandArgsOffset + kReleaseControlWordBytes;
  std::memset(params, 0, p->paramSize);
  if (p->paramSize > 0) ConvertReleaseSetParam(p->code, p->param, p->paramSize, params);
  args.skip(p->paramSize);

  UInt32 readBytes = std::min(p->retParamSize, kMaxReleaseControlReturnBytes) + kReleaseControlReplyFixedBytes;
  QLUSBReply reply;
  SInt32 status =
      RunCommandExchange(cmd_Ptr, kMsgReleaseControl, 0, args, readBytes, kReleaseControlResultBytes, &reply);
  if (status != 0) return status;
  if (reply.errCode != 0 || p->retParamSize == 0) return 0;

  // The echoed control code is not checked. A block larger than the caller's
  // is not copied; one shorter than what arrived or than the code's record is
  // not the camera's answer to this code.
  platform::LittleEndianReader results(reply.results);
  results.u32();  // echoedBackControlCode
  UInt32 sizeOfParam = results.u32();
  if (sizeOfParam > p->retParamSize) return 0;
  if (sizeOfParam > reply.following.size() || sizeOfParam < ReleaseGetParamRecordBytes(p->code))
    return kQLUSBTransferFailed;
  ConvertReleaseGetParam(p->code, reply.following.data(), sizeOfParam, p->retParam);
  return 0;
}

}  // namespace camlink
