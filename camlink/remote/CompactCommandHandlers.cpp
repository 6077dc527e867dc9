#include "remote/CompactCommandHandlers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"
#include "remote/InterruptNotifications.h"
#include "remote/ReleaseControl.h"

namespace camlink {
namespace {

// The table and which of its types a row has filled.
struct FilledTable {
  CommandHandlerTable table{};
  std::array<bool, std::tuple_size_v<decltype(CommandHandlerTable::byType)>> filled{};

  constexpr void fill(MyCommandType type, CommandHandler handler, bool takesNoParam) {
    table.byType[type - kFirstCommandType] = {handler, takesNoParam};
    filled[type - kFirstCommandType] = true;
  }
};

// Each row names the type it fills, so the order of the rows does not matter.
constexpr FilledTable kFilled = [] {
  FilledTable table;
  auto needsParam = [&table](MyCommandType type, CommandHandler handler) { table.fill(type, handler, false); };
  auto noParam = [&table](MyCommandType type, CommandHandler handler) { table.fill(type, handler, true); };
  needsParam(kCmdQuery, QLUSBQuery);
  needsParam(kCmdGetFileNamePrefix, QLUSBGetFileNamePrefix);
  needsParam(kCmdGetCameraTime, QLUSBGetCameraTime);
  needsParam(kCmdGetCameraFunctionInfo, QLUSBGetCameraFunctionInfo);
  needsParam(kCmdGetBuzzerSetting, QLUSBGetBuzzerSetting);
  needsParam(kCmdSetBuzzerSetting, QLUSBSetBuzzerSetting);
  needsParam(kCmdGetCurrentBatteryStatus, QLUSBGetCurrentBatteryStatus);
  noParam(kCmdExitPlayBackMode, QLUSBExitPlayBackMode);
  needsParam(kCmdGetCameraBodyID, QLUSBGetCameraBodyID);
  noParam(kCmdNotificationCk, QLUSBNotificationCkHandler);
  noParam(kCmdKeepDeviceOn, QLUSBKeepDeviceOn);
  needsParam(kCmdReleaseControl, QLUSBReleaseControl);
  needsParam(kCmdTransferReleasedData, QLUSBTransferReleasedData);
  needsParam(kCmdGetDevelopParamSetting, QLUSBGetDevelopParamSetting);
  needsParam(kCmdGetDriveFreeSpace, QLUSBGetDriveFreeSpace);
  needsParam(kCmdGetLogicalDriveString, QLUSBGetLogicalDriveString);
  needsParam(kCmdTransferViewFinderData, QLUSBTransferViewFinderData);
  needsParam(kCmdFormatDisk, QLUSBFormatDisk);
  needsParam(kCmdSetCameraTime, QLUSBSetCameraTime);
  needsParam(kCmdSetOwnerName, QLUSBSetOwnerName);
  needsParam(kCmdSetDevelopParamSetting, QLUSBSetDevelopParamSetting);
  needsParam(kCmdSetUILock, QLUSBSetUILock);
  noParam(kCmdResetUILock, QLUSBResetUILock);
  noParam(kCmdGetFileStop, QLUSBGetFileStop);
  needsParam(kCmdGetFile, QLUSBGetFile);
  needsParam(kCmdPutFile, QLUSBPutFile);
  needsParam(kCmdGetFileSize, QLUSBGetFileSize);
  needsParam(kCmdSetFileAttributes, QLUSBSetFileAttributes);
  needsParam(kCmdSetFileTimes, QLUSBSetFileTimes);
  needsParam(kCmdCreateDirectory, QLUSBCreateDirectory);
  needsParam(kCmdRemoveDirectory, QLUSBRemoveDirectory);
  needsParam(kCmdDeleteFiles, QLUSBDeleteFiles);
  needsParam(kCmdCollectDirEntries, QLUSBCollectDirEntries);
  noParam(kCmdStopCollectDirEntries, QLUSBStopCollectDirEntries);
  needsParam(kCmdOpenFile, QLUSBOpenFile);
  needsParam(kCmdCloseFile, QLUSBCloseFile);
  needsParam(kCmdSeekFile, QLUSBSeekFile);
  needsParam(kCmdReadFile, QLUSBReadFile);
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
  needsParam(kCmdGetCustomizeData, QLUSBGetCustomizeData);
  needsParam(kCmdSetCustomizeData, QLUSBSetCustomizeData);
  table.table.notificationCheck = QLUSBNotificationCk;
  return table;
}();
static_assert(std::ranges::all_of(kFilled.filled, std::identity{}), "every command type has a handler");

constexpr const CommandHandlerTable& kCompactCommandHandlers = kFilled.table;

}  // namespace

void InstallCompactCommandHandlers() { InstallCommandHandlers(&kCompactCommandHandlers); }

}  // namespace camlink
