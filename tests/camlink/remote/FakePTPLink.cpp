/*
 * Builds a table of PTP entry points in which every slot set here records its own name through
 * FakePTPLink::called and, if its function returns a value, returns FakePTPLink::answer().
 * recordAs takes the entry name as a template argument, so each instantiation makes a separate
 * captureless lambda tied to one name. A captureless lambda converts to a plain function pointer,
 * which a stored name would not allow. A test can then see which entries were called and choose
 * what they return without a real PTP library.
 */
#include <algorithm>
#include <cstddef>

#include "RemoteAPIFixture.h"

namespace camlink::test {
namespace {

// An entry's name as a template argument.
template <std::size_t N>
struct EntryName {
  // N counts the literal's terminating zero, so copy_n keeps it and text can be passed on as a C
  // string.
  char text[N];
  constexpr EntryName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <EntryName name, class Result, class... Args>
void recordAs(Result (*&slot)(Args...)) {
  // Result and Args are deduced from the slot's own pointer type, so one template fits entries of
  // any signature.
  slot = [](Args...) -> Result {
    FakePTPLink::called(name.text);
    // if constexpr drops the return for void entries, which would not compile otherwise.
    if constexpr (!std::is_void_v<Result>) return FakePTPLink::answer();
  };
}

}  // namespace

PTPEntryPoints FakePTPLink::recordingEntries() {
  PTPEntryPoints e{};
  recordAs<"PTP_Initialize">(e.PTP_Initialize);
  recordAs<"PTP_Terminate">(e.PTP_Terminate);
  recordAs<"PTP_WakeUp">(e.PTP_WakeUp);
  recordAs<"PTP_ShutDown">(e.PTP_ShutDown);
  recordAs<"PTP_GetStrageInfo">(e.PTP_GetStrageInfo);
  recordAs<"PTP_AbandonTransfer">(e.PTP_AbandonTransfer);
  recordAs<"PTP_USBNotificationCk">(e.PTP_USBNotificationCk);
  recordAs<"PTP_Query">(e.PTP_Query);
  recordAs<"PTP_GetCameraTime">(e.PTP_GetCameraTime);
  recordAs<"PTP_SetCameraTime">(e.PTP_SetCameraTime);
  recordAs<"PTP_SetOwnerName">(e.PTP_SetOwnerName);
  recordAs<"PTP_GetFileNamePrefix">(e.PTP_GetFileNamePrefix);
  recordAs<"PTP_SetFileNamePrefix">(e.PTP_SetFileNamePrefix);
  recordAs<"PTP_GetBuzzerSetting">(e.PTP_GetBuzzerSetting);
  recordAs<"PTP_SetBuzzerSetting">(e.PTP_SetBuzzerSetting);
  recordAs<"PTP_GetCurrentBatteryStatus">(e.PTP_GetCurrentBatteryStatus);
  recordAs<"PTP_FormatDisk">(e.PTP_FormatDisk);
  recordAs<"PTP_GetCameraFunctionInfo">(e.PTP_GetCameraFunctionInfo);
  recordAs<"PTP_ExitPlayBackMode">(e.PTP_ExitPlayBackMode);
  recordAs<"PTP_GetCustomizeSpec">(e.PTP_GetCustomizeSpec);
  recordAs<"PTP_GetCustomizeItemInfo">(e.PTP_GetCustomizeItemInfo);
  recordAs<"PTP_GetCustomizeData">(e.PTP_GetCustomizeData);
  recordAs<"PTP_SetCustomizeData">(e.PTP_SetCustomizeData);
  recordAs<"PTP_ReleaseControlol">(e.PTP_ReleaseControlol);
  recordAs<"PTP_TransferViewFinderData">(e.PTP_TransferViewFinderData);
  recordAs<"PTP_TransferReleasedData">(e.PTP_TransferReleasedData);
  recordAs<"PTP_GetFile">(e.PTP_GetFile);
  recordAs<"PTP_PutFile">(e.PTP_PutFile);
  recordAs<"PTP_GetFileSize">(e.PTP_GetFileSize);
  recordAs<"PTP_SetFileAttributes">(e.PTP_SetFileAttributes);
  recordAs<"PTP_SetFileTime">(e.PTP_SetFileTime);
  recordAs<"PTP_RemoveDirectory">(e.PTP_RemoveDirectory);
  recordAs<"PTP_DeleteFile">(e.PTP_DeleteFile);
  recordAs<"PTP_CollectDirEntries">(e.PTP_CollectDirEntries);
  recordAs<"PTP_GetDriveFreeSpace">(e.PTP_GetDriveFreeSpace);
  recordAs<"PTP_GetLogicalDriveString">(e.PTP_GetLogicalDriveString);
  return e;
}

}  // namespace camlink::test
