/*
 * Builds, at compile time, the single table that maps each compact-camera command type to its
 * handler and says whether the handler takes a parameter, then hands that table to the command
 * task. Each row fills the slot at type minus kFirstCommandType and marks it filled. A
 * static_assert then requires every slot to be marked, so a new command type without a row stops
 * the build. Types whose handlers are not built point at QLUSBPendingHandler, which answers
 * not-supported without any exchange.
 */
#include "remote/CompactCommandHandlers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "remote/ControlCommands.h"

namespace camlink {
namespace {

// The table and which of its types a row has filled.
struct FilledTable {
  CommandHandlerTable table{};
  // There is one flag per byType slot, and the count is taken from the table's own type so the two
  // cannot drift apart.
  std::array<bool, std::tuple_size_v<decltype(CommandHandlerTable::byType)>> filled{};

  constexpr void fill(MyCommandType type, CommandHandler handler, bool takesNoParam) {
    // A second row for the same type overwrites the first; the all-filled check cannot see
    // duplicates.
    table.byType[type - kFirstCommandType] = {handler, takesNoParam};
    filled[type - kFirstCommandType] = true;
  }
};

// Each row names the type it fills, so the order of the rows does not matter.
constexpr FilledTable kFilled = [] {
  FilledTable table;
  auto needsParam = [&table](MyCommandType type, CommandHandler handler) { table.fill(type, handler, false); };
  auto noParam = [&table](MyCommandType type, CommandHandler handler) { table.fill(type, handler, true); };
  // needsParam rows mark the handler as taking the command's parameter. noParam rows, used for
  // exit-playback, notification check, keep-on, reset, refresh and the stop commands, mark it as
  // taking none.
  needsParam(kCmdQuery, QLUSBQuery);
  needsParam(kCmdGetFileNamePrefix, QLUSBGetFileNamePrefix);
  needsParam(kCmdGetCameraTime, QLUSBGetCameraTime);
  needsParam(kCmdGetCameraFunctionInfo, QLUSBGetCameraFunctionInfo);
  needsParam(kCmdGetBuzzerSetting, QLUSBGetBuzzerSetting);
  needsParam(kCmdSetBuzzerSetting, QLUSBSetBuzzerSetting);
  needsParam(kCmdGetCurrentBatteryStatus, QLUSBGetCurrentBatteryStatus);
  noParam(kCmdExitPlayBackMode, QLUSBExitPlayBackMode);
  needsParam(kCmdGetCameraBodyID, QLUSBGetCameraBodyID);
  noParam(kCmdNotificationCk, QLUSBPendingHandler);
  noParam(kCmdKeepDeviceOn, QLUSBKeepDeviceOn);
  needsParam(kCmdReleaseControl, QLUSBPendingHandler);
  needsParam(kCmdTransferReleasedData, QLUSBPendingHandler);
  needsParam(kCmdGetDevelopParamSetting, QLUSBGetDevelopParamSetting);
  needsParam(kCmdGetDriveFreeSpace, QLUSBPendingHandler);
  needsParam(kCmdGetLogicalDriveString, QLUSBPendingHandler);
  needsParam(kCmdTransferViewFinderData, QLUSBPendingHandler);
  needsParam(kCmdFormatDisk, QLUSBFormatDisk);
  needsParam(kCmdSetCameraTime, QLUSBSetCameraTime);
  needsParam(kCmdSetOwnerName, QLUSBSetOwnerName);
  needsParam(kCmdSetDevelopParamSetting, QLUSBSetDevelopParamSetting);
  needsParam(kCmdSetUILock, QLUSBSetUILock);
  noParam(kCmdResetUILock, QLUSBResetUILock);
  noParam(kCmdGetFileStop, QLUSBPendingHandler);
  needsParam(kCmdGetFile, QLUSBPendingHandler);
  needsParam(kCmdPutFile, QLUSBPendingHandler);
  needsParam(kCmdGetFileSize, QLUSBPendingHandler);
  needsParam(kCmdSetFileAttributes, QLUSBPendingHandler);
  needsParam(kCmdSetFileTimes, QLUSBPendingHandler);
  needsParam(kCmdCreateDirectory, QLUSBPendingHandler);
  needsParam(kCmdRemoveDirectory, QLUSBPendingHandler);
  needsParam(kCmdDeleteFiles, QLUSBPendingHandler);
  needsParam(kCmdCollectDirEntries, QLUSBPendingHandler);
  noParam(kCmdStopCollectDirEntries, QLUSBPendingHandler);
  needsParam(kCmdOpenFile, QLUSBPendingHandler);
  needsParam(kCmdCloseFile, QLUSBPendingHandler);
  needsParam(kCmdSeekFile, QLUSBPendingHandler);
  needsParam(kCmdReadFile, QLUSBPendingHandler);
  needsParam(kCmdSetFileNamePrefix, QLUSBSetFileNamePrefix);
  needsParam(kCmdGetCurrentAvail, QLUSBGetCurrentAvail);
  needsParam(kCmdGetCFGateStatus, QLUSBGetCFGateStatus);
  needsParam(kCmdGetCFInfo, QLUSBGetCFInfo);
  noParam(kCmdRefreshSystemEnviron, QLUSBRefreshSystemEnviron);
  needsParam(kCmdEraseAll, QLUSBEraseAll);
  noParam(kCmdStopEraseAll, QLUSBStopEraseAll);
  noParam(kCmdStopFormatDisk, QLUSBStopFormatDisk);
  needsParam(kCmdGetCustomizeSpec, QLUSBGetCustomizeSpec);
  needsParam(kCmdGetCustomizeItemInfo, QLUSBGetCustomizeItemInfo);
  needsParam(kCmdGetCustomizeData, QLUSBPendingHandler);
  needsParam(kCmdSetCustomizeData, QLUSBPendingHandler);
  // notificationCheck lies outside byType and so outside the all-filled check; it is set here
  // directly.
  table.table.notificationCheck = QLUSBPendingNotificationCk;
  return table;
}();
static_assert(std::ranges::all_of(kFilled.filled, std::identity{}), "every command type has a handler");

// kFilled has static storage, so the address handed to InstallCommandHandlers stays valid for the
// whole run and is the same at every call.
constexpr const CommandHandlerTable& kCompactCommandHandlers = kFilled.table;

}  // namespace

void InstallCompactCommandHandlers() { InstallCommandHandlers(&kCompactCommandHandlers); }

SInt32 QLUSBPendingHandler(MyCommandPtr cmd_Ptr) {
  // Returns 0, so the caller sees a completed command whose camera-level errCode is not-supported,
  // rather than a transport failure.
  cmd_Ptr->errCode = kQLUSBNotSupported;
  return 0;
}

// With no command record to carry errCode, the not-supported code is returned as the result
// itself.
SInt32 QLUSBPendingNotificationCk() { return SInt32(kQLUSBNotSupported); }

}  // namespace camlink
