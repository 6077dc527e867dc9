// Handlers of the compact camera's control commands: clock, owner name,
// file-name prefix, buzzer, battery and keep-alive, availability, memory-card
// state, formatting, development parameters, control lock, body ID, function
// information, playback mode and customize spec record.
//
// Each handler runs on the command task with the record its posting function
// filled (param set for the commands that take arguments), sends one frame
// and reads one reply (RunCommandExchange). It returns 0 when the exchange
// happened, with the camera's status in errCode and the results stored
// (whatever the status); otherwise the transport's failure, which the command
// task stores in errCode.
#pragma once

#include "MacTypes.h"
#include "platform/ByteOrder.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"

namespace camlink {

// Message IDs of the control commands.
constexpr UInt32 kMsgQuery = 0x12000001;
constexpr UInt32 kMsgGetCameraTime = 0x12000003;
constexpr UInt32 kMsgSetCameraTime = 0x12000004;
constexpr UInt32 kMsgSetOwnerName = 0x12000005;
constexpr UInt32 kMsgGetFileNamePrefix = 0x12000006;
constexpr UInt32 kMsgSetFileNamePrefix = 0x12000007;
constexpr UInt32 kMsgGetBuzzerSetting = 0x12000008;
constexpr UInt32 kMsgSetBuzzerSetting = 0x12000009;
constexpr UInt32 kMsgGetCurrentBatteryStatus = 0x1200000A;
constexpr UInt32 kMsgGetCurrentAvail = 0x1200000B;
constexpr UInt32 kMsgGetCFGateStatus = 0x1200000C;
constexpr UInt32 kMsgGetCFInfo = 0x1200000D;
constexpr UInt32 kMsgRefreshSystemEnviron = 0x1200000E;
constexpr UInt32 kMsgFormatDisk = 0x12000011;
constexpr UInt32 kMsgSetDevelopParamSetting = 0x12000019;
constexpr UInt32 kMsgGetDevelopParamSetting = 0x1200001A;
constexpr UInt32 kMsgSetUILock = 0x1200001B;
constexpr UInt32 kMsgResetUILock = 0x1200001C;
constexpr UInt32 kMsgGetCameraBodyID = 0x1200001D;
constexpr UInt32 kMsgGetCameraFunctionInfo = 0x1200001F;
constexpr UInt32 kMsgExitPlayBackMode = 0x12000020;
constexpr UInt32 kMsgGetCustomizeSpec = 0x12000021;
constexpr UInt32 kMsgGetCustomizeItemInfo = 0x12000022;
// refConst of the battery request that keeps the camera on.
constexpr UInt32 kKeepDeviceOnRefConst = 0x12000002;

// Formatting waits for its reply this long (ticks), and leaves the bulk
// time-out at kAfterFormatBlukTimoutTicks.
constexpr UInt32 kFormatBlukTimoutTicks = 3600;
constexpr UInt32 kAfterFormatBlukTimoutTicks = 1200;
constexpr UInt32 kVolumeLabelFieldBytes = 32;  // at most 31 characters and the terminator

// The memory-card information of command 141.
struct tagDECFInfo {
  SInt32 CFID;
  SInt32 productInfoTruncated;
  UInt8 tpllv1[2];
  char productInfo[26];  // zero-terminated
};
static_assert(sizeof(tagDECFInfo) == 36);

// The exchange every handler runs: errCode := 0; sends the command with the
// arguments `args` wrote (QLUSBCommandArgs), reads the reply of resultBytes
// results (readBytes asked) and stores the camera's status in errCode.
// 0, the transport's failure, or kQLUSBBadRequest for arguments that did not
// fit.
SInt32 RunCommandExchange(MyCommandPtr cmd_Ptr, UInt32 messageID, UInt32 refConst,
                          const platform::LittleEndianWriter& args, UInt32 readBytes, UInt32 resultBytes,
                          QLUSBReply* reply);

SInt32 QLUSBQuery(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetFileNamePrefix(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCameraTime(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCameraFunctionInfo(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetBuzzerSetting(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetBuzzerSetting(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCurrentBatteryStatus(MyCommandPtr cmd_Ptr);
SInt32 QLUSBExitPlayBackMode(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCameraBodyID(MyCommandPtr cmd_Ptr);
// A battery request with refConst kKeepDeviceOnRefConst; the status is dropped.
SInt32 QLUSBKeepDeviceOn(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetDevelopParamSetting(MyCommandPtr cmd_Ptr);
// Calls the block's progress procedure once, on the command task, after a
// successful format; its non-zero answer becomes the result.
SInt32 QLUSBFormatDisk(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetCameraTime(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetOwnerName(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetDevelopParamSetting(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetUILock(MyCommandPtr cmd_Ptr);
SInt32 QLUSBResetUILock(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetFileNamePrefix(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCurrentAvail(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCFGateStatus(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCFInfo(MyCommandPtr cmd_Ptr);
SInt32 QLUSBRefreshSystemEnviron(MyCommandPtr cmd_Ptr);
// Not offered by the compact camera: kQLUSBNotSupported, nothing sent.
SInt32 QLUSBEraseAll(MyCommandPtr cmd_Ptr);
SInt32 QLUSBStopEraseAll(MyCommandPtr cmd_Ptr);
SInt32 QLUSBStopFormatDisk(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCustomizeSpec(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetCustomizeItemInfo(MyCommandPtr cmd_Ptr);

}  // namespace camlink
