// The remote-API layer's session and the operations' own rules: opening and
// closing, the 16-bit results of an open, the query's capacity, the argument
// checks of release control and drive names, the kilobyte rule, and the
// services beside the dispatch table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../usb/CompactTransportScriptedCamera.h"
#include "../usb/UsbRuntimeFixture.h"
#include "FileCommandsFixture.h"
#include "IOKit/usb/USB.h"
#include "RemoteAPIFixture.h"
#include "Waits.h"
#include "dialogs/DialogWindows.h"
#include "platform/Clock.h"
#include "platform/mp/MPTesting.h"
#include "remote/CameraInfo.h"
#include "remote/ReleaseControl.h"
#include "remote/ReleaseControlArgs.h"

namespace camlink::test {
namespace {

using SessionTest = EmulatedCameraAPITest;

// Opening fills the function information from the emulated camera: its 832-byte record and model
// name. It leaves cancel support off until a caller sets it.
TEST_F(SessionTest, OpenWakesTheCameraAndKeepsItsFunctionInformation) {
  open();
  const FUNCTION_INFO* info = GetCameraInfoBuf();
  EXPECT_EQ(info->totalSizeOfThisStructure, 832);
  EXPECT_STREQ(info->modelName, "Quill 300");
  EXPECT_EQ(device->camera().sessionState(), sim::compact::SessionState::awake);
  EXPECT_FALSE(GetSuportCancel());
}

// Cancel support is set first so the check at 425 shows the close clearing it and not merely
// finding it unset.
TEST_F(SessionTest, CloseShutsTheCameraDownAndForgetsItsInformation) {
  open();
  SetSuportCancel(1);
  EXPECT_EQ(CloseRemoteAPI_X(), 0);
  EXPECT_FALSE(GetOpenFalg());
  EXPECT_FALSE(GetSuportCancel());
  // The USB flag stays set after the close while the open flag, the function record and the
  // interface are all cleared.
  EXPECT_TRUE(GetUSBFlag());
  EXPECT_EQ(GetCameraInfoBuf()->totalSizeOfThisStructure, 0);
  EXPECT_EQ(device->camera().sessionState(), sim::compact::SessionState::asleep);
  EXPECT_EQ(GetThisInterface(), nullptr);
  // A second close with no session still answers 0, so closing is safe to repeat.
  EXPECT_EQ(CloseRemoteAPI_X(), 0) << "closing without a session";
}

// A second open is refused before any frame goes out. The running session keeps its open flag,
// cancel support and function record, and still answers operations such as the buzzer read.
TEST_F(SessionTest, SecondOpenIsRefusedAndLeavesTheSessionAsItWas) {
  open();
  SetSuportCancel(1);
  device->camera().clearReceived();
  // The returned code and the kept status differ: the open answers kOpenNoDeviceTask while
  // OpenRemoteAPIStatus reports kQLNoConnection.
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), kOpenNoDeviceTask);
  EXPECT_EQ(OpenRemoteAPIStatus(), SInt32(kQLNoConnection));
  EXPECT_TRUE(device->camera().received().empty());
  EXPECT_TRUE(GetOpenFalg());
  EXPECT_TRUE(GetSuportCancel());
  EXPECT_EQ(GetCameraInfoBuf()->totalSizeOfThisStructure, 832);
  UInt32 buzzer = 7;
  EXPECT_EQ(APIGetBuzzerSetting(&buzzer), 0);
}

TEST_F(SessionTest, RefusedWakeUpOpensNoSession) {
  // The camera refuses the wake-up, and the open gives -15 both as its result and as its kept
  // status. No session follows, so operations answer kQLNoConnection.
  device->camera().refuseWakeUp('E');
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), -15);
  EXPECT_EQ(OpenRemoteAPIStatus(), -15);
  EXPECT_FALSE(GetOpenFalg());
  UInt32 buzzer = 0;
  EXPECT_EQ(APIGetBuzzerSetting(&buzzer), SInt32(kQLNoConnection));
}

// A wake-up request the camera stalls: the open answers the system's
// status cut to 16 bits, as ever, and keeps it whole for its caller.
TEST_F(SessionTest, AStalledWakeUpKeepsTheWholeStatusBesideItsLowBits) {
  // Only the next control request stalls. The close at 463 clears the failed attempt, and the
  // second open at 464 goes through with status 0.
  device->camera().failNextControlRequests(1);
  // The returned value is the stall code cut to its low 16 bits and read as a signed 16-bit
  // number, while OpenRemoteAPIStatus at 461 keeps the whole 32-bit code.
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), SInt16(kIOUSBPipeStalled & 0xFFFF));
  EXPECT_EQ(OpenRemoteAPIStatus(), kIOUSBPipeStalled);
  EXPECT_FALSE(GetOpenFalg());
  CloseRemoteAPI_X();
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
  EXPECT_EQ(OpenRemoteAPIStatus(), 0);
}

// A camera that leaves the bus while it opens, whichever step finds it gone
// (the device task setting it up, or the wake-up): the open says it was
// unplugged, at once, and opens no session.
TEST_F(SessionTest, ACameraUnpluggedWhileItOpensIsSaidUnplugged) {
  // Each case names the host step at which the camera leaves the bus, so both paths of the open
  // are covered.
  const struct {
    const char* what;
    sim::common::HostStep step;
  } cases[] = {
      {"as its configuration is selected", sim::common::HostStep::configuration},
      {"as it is asked to wake up", sim::common::HostStep::control},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A camera plugged afresh: the one of the case before left.
    platform::usb::VirtualBus::instance().unplugAll();
    device = makeDevice<sim::compact::VirtualCompactCamera>();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    // The camera drops off the bus the first time the host reaches this step.
    device->unplugAtStep(c.step, 0);
    EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), kOpenCameraLeft);
    EXPECT_EQ(OpenRemoteAPIStatus(), kOpenCameraLeft);
    EXPECT_FALSE(device->isPlugged()) << "the camera left at that step";
    EXPECT_FALSE(GetOpenFalg());
    // The close resets the layer so the next case starts without leftovers.
    CloseRemoteAPI_X();
  }
}

// The shut-down the camera refuses is the close's answer, cut to 16 bits as
// an open's is; the session ends all the same, so the camera opens again.
TEST_F(SessionTest, AShutDownTheCameraRefusesIsTheClosesAnswer) {
  open();
  // The shut-down control request stalls. The close still ends the session and drops the
  // interface, and it reports the stall's low 16 bits.
  device->camera().failNextControlRequests(1);
  EXPECT_EQ(CloseRemoteAPI_X(), SInt16(kIOUSBPipeStalled & 0xFFFF));
  EXPECT_FALSE(GetOpenFalg());
  EXPECT_EQ(GetThisInterface(), nullptr);
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
}

// A compact camera is said gone only once it left during a session; after
// the close nothing is said gone any more.
TEST_F(SessionTest, OnlyAnOpenCameraThatLeftIsSaidGone) {
  // CompactCameraGone is true only between a removal during a session and the next close.
  EXPECT_FALSE(CompactCameraGone()) << "without a session";
  open();
  EXPECT_FALSE(CompactCameraGone()) << "while the camera is there";
  // The unplug is seen by the device task asynchronously, so the test polls for the interface to
  // close before checking.
  platform::usb::VirtualBus::instance().unplug(*device);
  // The device task closes the interface once it hears of the removal.
  ASSERT_TRUE(testsupport::waitUntil("the interface closed", [] { return GetThisInterface() == nullptr; }));
  EXPECT_TRUE(CompactCameraGone());
  CloseRemoteAPI_X();
  EXPECT_FALSE(CompactCameraGone()) << "after the close";
}

// No camera on the bus has this product ID, so the device task waits until its deadline. With
// manual time the open would otherwise block forever.
TEST_F(SessionTest, ProductNotOnTheBusOpensNoDeviceTask) {
  // The device task waits for the product until its deadline: time moves
  // there once the open waits.
  platform::clock::useManualTime();
  // The helper thread waits until one thread is blocked in a wait, which is the open. It then
  // advances the clock by exactly the device-open deadline so the wait expires.
  testsupport::TestThread clock("the clock", [] {
    EXPECT_TRUE(platform::mp::waitForBlockedWaits(1)) << "the open to wait for the camera";
    platform::clock::advanceTicks(kDeviceOpenWaitTicks);
  });
  EXPECT_EQ(OpenRemoteAPI_X(SInt32(0x7001)), kOpenNoDeviceTask);
  clock.join();
  EXPECT_FALSE(GetOpenFalg());
}

TEST_F(SessionTest, LocationInTheHighHalfChoosesAmongCamerasOfOneModel) {
  // A second camera of the same model is plugged at a second position. Its distinct owner name
  // shows which camera the open picked.
  auto second = std::make_shared<sim::compact::VirtualCompactCamera>(testModel());
  sim::compact::CameraSettings settings = second->camera().settings();
  settings.ownerName = "Second";
  second->camera().setSettings(settings);
  UInt32 location = platform::usb::VirtualBus::instance().plug(second, 2);
  ASSERT_NE(location, 0u);
  // The select value puts the bus address from the plug location in the high 16 bits and the
  // product ID in the low 16 bits.
  SInt32 select = SInt32(UInt32(UInt16(usbtest::locatAddrAt(location))) << 16 | UInt16(kProductIDQuill300));
  ASSERT_EQ(OpenRemoteAPI_X(select), 0);
  UInt8 buffer[kQLQueryInfoBufferBytes] = {};
  ASSERT_EQ(APIQuery(reinterpret_cast<QLQueryInfo*>(buffer), sizeof buffer), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer + kQLQueryOwnerNameOffset), "Second");
  // The fixture's first camera is never woken, which confirms the high half chose the second one.
  EXPECT_EQ(device->camera().sessionState(), sim::compact::SessionState::asleep);
}

TEST_F(SessionTest, QueryCopiesTheOwnerNameWithinTheCallersCapacity) {
  sim::compact::CameraSettings settings = device->camera().settings();
  settings.ownerName = "Alexandrina Victoria";
  device->camera().setSettings(settings);
  open();
  // The results show the owner name starts 40 bytes into the record. With capacity 50, 10 bytes
  // remain, enough for "Alexandri" plus its terminator. With 44, 4 bytes remain, enough for "Ale"
  // plus its terminator. With 300, the whole name fits.
  struct Case {
    UInt32 capacity;
    std::string owner;
  } cases[] = {{300, "Alexandrina Victoria"}, {50, "Alexandri"}, {44, "Ale"}};
  for (const Case& c : cases) {
    UInt8 buffer[kQLQueryInfoBufferBytes];
    // The buffer is filled with a marker byte so any write past the capacity shows up at
    // buffer[capacity].
    std::memset(buffer, 0xCC, sizeof buffer);
    ASSERT_EQ(APIQuery(reinterpret_cast<QLQueryInfo*>(buffer), c.capacity), 0) << c.capacity;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + kQLQueryOwnerNameOffset)), c.owner) << c.capacity;
    // The capacity-300 case is larger than the buffer itself, so there is no byte past it to
    // check.
    if (c.capacity < sizeof buffer) {
      EXPECT_EQ(buffer[c.capacity], 0xCC) << "nothing written past the capacity " << c.capacity;
    }
  }
}

TEST_F(SessionTest, QueryIntoLessThanTheRecordIsRefusedBeforeSending) {
  open();
  device->camera().clearReceived();
  UInt8 buffer[kQLQueryInfoBufferBytes] = {};
  // A capacity of 43 is one below the smallest accepted in the previous test and is refused. A
  // null record is refused the same way, and neither sends a frame.
  EXPECT_EQ(APIQuery(reinterpret_cast<QLQueryInfo*>(buffer), 43), SInt32(kQLBadArgument));
  EXPECT_EQ(APIQuery(nullptr, sizeof buffer), SInt32(kQLBadArgument));
  EXPECT_TRUE(device->camera().received().empty());
}

// Host buffers that do not hold what a control code sends or writes.
struct ReleaseCase {
  // A label that also becomes the test name.
  const char* what;
  // The release-control code passed as the first argument.
  UInt32 code;
  // Whether a parameter buffer is passed, or null.
  bool param;
  // The size claimed for the parameter buffer, which may exceed what the code needs or disagree
  // with a null pointer.
  UInt32 paramSize;
  // Whether a return buffer is passed, or null.
  bool retParam;
  // The size claimed for the return buffer.
  UInt32 retParamSize;
  // Whether the call is expected to pass its checks and reach a protocol, or be refused with
  // kQLBadArgument.
  bool fits;
};

// The table shows what each code requires. Code 7 takes exactly 48 parameter bytes in. Code 10
// writes 48 bytes out. Code 12 takes a 4-byte word. Code 28 needs at least an 8-byte head out.
// Code 30 accepts up to kMaxReleaseParamBytes, but only with a real buffer behind any nonzero
// size.
const ReleaseCase kReleaseCases[] = {
    {"start, nothing either way", 0, false, 0, false, 0, true},
    {"release parameters whole", 7, true, 48, false, 0, true},
    {"release parameters short", 7, true, 47, false, 0, false},
    {"release parameters missing", 7, false, 0, false, 0, false},
    {"zoom without its word", 12, true, 0, false, 0, false},
    {"zoom word", 12, true, 4, false, 0, true},
    {"read release parameters into less", 10, false, 0, true, 40, false},
    {"read release parameters", 10, false, 0, true, 48, true},
    {"extended parameters into less", 18, true, 4, true, 43, false},
    {"value list without room for its head", 28, false, 0, true, 7, false},
    {"value list head", 28, false, 0, true, 8, true},
    {"bytes as they come, none", 30, false, 0, false, 0, true},
    {"bytes as they come, buffer missing", 30, false, 16, false, 0, false},
    {"return buffer missing", 30, false, 0, false, 16, false},
    {"largest frame", 30, true, kMaxReleaseParamBytes, false, 0, true},
    {"frame too long for one request", 30, true, kMaxReleaseParamBytes + 1, false, 0, false},
};

class ReleaseControlArgsTest : public EmulatedCameraAPITest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseControlArgsTest, BuffersAreCheckedBeforeEitherProtocolIsReached) {
  const ReleaseCase& c = GetParam();
  // The parameter vector is one byte longer than the maximum, so the too-long case points at real
  // memory and only the size check can refuse it.
  std::vector<UInt8> param(kMaxReleaseParamBytes + 1), ret(64);
  void* paramPtr = c.param ? param.data() : nullptr;
  void* retPtr = c.retParam ? ret.data() : nullptr;
  open();
  // The compact protocol is checked first with recorded commands; the same call then goes through
  // the PTP link. A refusal must post nothing on either path.
  RecordedCommands commands;
  EXPECT_EQ(APIReleaseControlol(c.code, paramPtr, c.paramSize, retPtr, c.retParamSize),
            c.fits ? 0 : SInt32(kQLBadArgument));
  // A call that fits posts exactly one command; a refused one posts none.
  EXPECT_EQ(commands.types().size(), c.fits ? 1u : 0u);

  FakePTPLink ptp;
  gCameraType = kCameraTypePTP;
  EXPECT_EQ(APIReleaseControlol(c.code, paramPtr, c.paramSize, retPtr, c.retParamSize),
            c.fits ? 0 : SInt32(kQLBadArgument));
  EXPECT_EQ(ptp.calls.size(), c.fits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Codes, ReleaseControlArgsTest, ::testing::ValuesIn(kReleaseCases), [](const auto& info) {
  std::string name;
  // Every non-alphanumeric character becomes an underscore so the label is a valid test name. For
  // example, "zoom word" becomes "zoom_word".
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(UInt8(*p)) ? *p : '_';
  return name;
});

TEST_F(SessionTest, ReleaseControlRefusalSendsNothingToTheCamera) {
  open();
  device->camera().clearReceived();
  UInt8 params[40] = {};
  // Code 7 needs 48 parameter bytes. Passing 40 is refused before any frame reaches the emulated
  // camera.
  EXPECT_EQ(APIReleaseControlol(7, params, sizeof params, nullptr, 0), SInt32(kQLBadArgument));
  EXPECT_TRUE(device->camera().received().empty());
}

TEST_F(SessionTest, DriveNamesCarryTheCallersCapacityToEitherProtocol) {
  open();
  char names[128];
  UInt32 seen = 0;
  {
    RecordedCommands commands;
    // The inspector reads the capacity from the posted parameter block, which shows the caller's
    // size reaching the command unchanged.
    commands.inspect = [&seen](MyCommand& cmd) { seen = static_cast<MyGetLogicalDrvStrParam*>(cmd.param)->capacity; };
    EXPECT_EQ(APIGetLogicalDriveString(names, sizeof names), 0);
    EXPECT_EQ(seen, sizeof names);
    // A capacity of 1 and a null buffer are both refused before posting, so only the first call is
    // recorded at 651.
    EXPECT_EQ(APIGetLogicalDriveString(names, 1), SInt32(kQLBadArgument));
    EXPECT_EQ(APIGetLogicalDriveString(nullptr, sizeof names), SInt32(kQLBadArgument));
    EXPECT_EQ(commands.types().size(), 1u);
  }
  FakePTPLink ptp;
  // This PTP entry echoes its capacity as the status, so the 10240 returned proves the capacity
  // reached the link untouched.
  ptp.entries.PTP_GetLogicalDriveString = [](char*, UInt32 capacity) { return SInt32(capacity); };
  gCameraType = kCameraTypePTP;
  EXPECT_EQ(APIGetLogicalDriveString(names, 10240), 10240);
}

// A camera whose map says that it counts drive sizes in kilobytes.
void announceKilobytes() {
  // The map is rewritten in the live function record after the open. This makes the layer treat
  // drive sizes as kilobytes without a camera that reports it.
  FUNCTION_MAP& map = GetCameraInfoBuf()->supportedFunctions;
  map.numOfItems = kFunctionMapCapacity;
  map.functionMap[kFunctionDriveSpace] = kEntrySupported | kEntryFlag29;
  map.functionMap[kFunctionSizesInKilobytes] = kEntrySupported;
}

// A kilobyte value becomes bytes by multiplying by 1024 and saturates at 0xFFFFFFFF. For example,
// 0x00400000 times 1024 is 2^32, which does not fit and gives 0xFFFFFFFF, while 1000 gives
// 1024000. On the PTP path, 2048 gives 2097152 and 0x00500000 saturates.
TEST_F(SessionTest, KilobyteSizesBecomeBytesAndSaturateAfterEitherProtocol) {
  open();
  announceKilobytes();
  {
    RecordedCommands commands;
    commands.inspect = [](MyCommand& cmd) {
      auto* block = static_cast<MyGetDriverFrSpcParam*>(cmd.param);
      *block->ttl = 0x00400000;  // 4 GiB in kilobytes
      *block->free = 1000;
    };
    UInt32 ttl = 0, free = 0;
    ASSERT_EQ(APIGetDriveFreeSpace("A:\\", &ttl, &free), 0);
    EXPECT_EQ(ttl, 0xFFFFFFFFu);
    EXPECT_EQ(free, 1024000u);
  }
  FakePTPLink ptp;
  ptp.entries.PTP_GetDriveFreeSpace = [](const char*, UInt32* ttl, UInt32* free) {
    *ttl = 2048;
    *free = 0x00500000;
    return SInt32(0);
  };
  gCameraType = kCameraTypePTP;
  UInt32 ttl = 0, free = 0;
  ASSERT_EQ(APIGetDriveFreeSpace("A:\\", &ttl, &free), 0);
  EXPECT_EQ(ttl, 2048u * 1024);
  EXPECT_EQ(free, 0xFFFFFFFFu);
}

// When the link fails with -2, its status is returned and the values it wrote are left without the
// kilobyte conversion: 3 and 2 stay 3 and 2.
TEST_F(SessionTest, FailedDriveSpaceKeepsTheCamerasValues) {
  open();
  announceKilobytes();
  FakePTPLink ptp;
  ptp.entries.PTP_GetDriveFreeSpace = [](const char*, UInt32* ttl, UInt32* free) {
    *ttl = 3;
    *free = 2;
    return SInt32(-2);
  };
  gCameraType = kCameraTypePTP;
  UInt32 ttl = 0, free = 0;
  EXPECT_EQ(APIGetDriveFreeSpace("A:\\", &ttl, &free), -2);
  EXPECT_EQ(ttl, 3u);
  EXPECT_EQ(free, 2u);
}

// Stopping a file read posts a command only when cancel support is set; otherwise it answers 0 and
// sends nothing.
TEST_F(SessionTest, FileStopWithoutCancelSupportSendsNothing) {
  open();
  RecordedCommands commands;
  EXPECT_EQ(APIGetFileStop(), 0);
  EXPECT_TRUE(commands.types().empty());
  SetSuportCancel(1);
  EXPECT_EQ(APIGetFileStop(), 0);
  EXPECT_EQ(commands.types(), std::vector<MyCommandType>{kCmdGetFileStop});
}

TEST_F(SessionTest, DriveTypeOfAReadOnlyPTPStoreIsFive) {
  // With a compact camera, or with the PTP link's default entries, the drive type is
  // kHWTypeCameraDrive.
  EXPECT_EQ(GetHWType("A:\\"), kHWTypeCameraDrive);
  FakePTPLink ptp;
  gCameraType = kCameraTypePTP;
  EXPECT_EQ(GetHWType("A:\\"), kHWTypeCameraDrive) << "the store's information is not read for nothing";
  ptp.entries.PTP_GetStrageInfo = [](const char*, UInt16* access) {
    *access = kPTPAccessReadOnlyNoDeletion;
    return SInt32(0);
  };
  // A store reported read-only without deletion gives kHWTypeReadOnlyDrive, but only when the
  // store query succeeds. The failing query at 735 falls back to kHWTypeCameraDrive even though it
  // set the same access value.
  EXPECT_EQ(GetHWType("A:\\"), kHWTypeReadOnlyDrive);
  ptp.entries.PTP_GetStrageInfo = [](const char*, UInt16* access) {
    *access = kPTPAccessReadOnlyNoDeletion;
    return SInt32(-2);
  };
  EXPECT_EQ(GetHWType("A:\\"), kHWTypeCameraDrive);
}

// A download left half-way and a release transfer's record are gone after a
// close, and records left over from before are gone after an open.
TEST_F(SessionTest, OpenAndCloseForgetTheTransfersInProgress) {
  device->camera().insertCard(dcfCard(pattern(kPictureBytes)));
  open();
  UInt8 block[512];
  SInt32 size = sizeof block, total = 0, offset = 0;
  // A single 512-byte block of a larger picture leaves the download record marked as in progress.
  ASSERT_EQ(APIGetFile(kPicture, block, &size, &total, &offset), 0);
  ASSERT_EQ(gGetFileRec.kind, kTransferFile) << "the download goes on";
  gGetControlRec.control = 1;
  EXPECT_EQ(CloseRemoteAPI_X(), 0);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone) << "after the close";
  EXPECT_EQ(gGetControlRec.control, 0u) << "after the close";

  // Stale records are planted before the open to show the open clears them as well.
  gGetFileRec.kind = kTransferFile;
  gGetControlRec.control = 1;
  open();
  EXPECT_EQ(gGetFileRec.kind, kTransferNone) << "after the open";
  EXPECT_EQ(gGetControlRec.control, 0u) << "after the open";
}

TEST_F(SessionTest, AbandonedTransferReachesThePTPLinkToo) {
  // The abandon call reaches the PTP link without a session and without the camera type set to
  // PTP.
  FakePTPLink ptp;
  APIAbandonTransfer();
  EXPECT_EQ(ptp.calls, std::vector<std::string>{"PTP_AbandonTransfer"});
}

// The host answers "keep on" (1) to every event.
void* keepOn(void*) { return reinterpret_cast<void*>(std::intptr_t(1)); }

// The keep-alive reaches a compact camera only when the host asked to keep it
// on: with nothing queued it sends nothing; after a power-off warning that
// the host answers "keep on", one keep-alive goes.
TEST_F(SessionTest, KeepAliveReachesAnOpenCompactCameraWhenTheHostKeepsItOn) {
  // With no session there is nothing to keep on, and the call still answers 0.
  EXPECT_EQ(RemoteAPIKeepDevice(), 0) << "without a session";
  open();
  unsigned before = device->camera().keepAliveCount();
  EXPECT_EQ(RemoteAPIKeepDevice(), 0);
  EXPECT_EQ(device->camera().keepAliveCount(), before) << "nothing queued, nothing sent";
  // The registered callback answers "keep on", which makes the power-off warning queue a
  // keep-alive request.
  SetNotificationCallBack(keepOn, 0);
  device->camera().warnPowerOff();
  // The device task queues the warning when it arrives; each keep-alive takes
  // what has arrived.
  EXPECT_TRUE(testsupport::waitUntil("a keep-alive after the power-off warning", [&] {
    // Each poll both sends whatever has arrived and checks the count. The check at 785 confirms
    // that exactly one keep-alive went out.
    EXPECT_EQ(RemoteAPIKeepDevice(), 0);
    return device->camera().keepAliveCount() != before;
  }));
  EXPECT_EQ(device->camera().keepAliveCount(), before + 1);
}

TEST_F(SessionTest, PortSelectionIsTheDialogsAnswer) {
  SInt16 port = 4, speed = 0x3108, location = 0x0102;
  // The dialog gives no selection. The port keeps its value, while speed and location are set to
  // zero.
  EXPECT_FALSE(GetCameraPort(&port, &speed, &location));
  EXPECT_EQ(port, 4);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(location, 0);
}

void* notify(void*) { return nullptr; }

TEST_F(SessionTest, NotificationProcedureIsRegisteredAndForgotten) {
  // The procedure and its reference value are stored as given. Unregistering with the same pair
  // clears the procedure.
  SetNotificationCallBack(notify, 17);
  EXPECT_EQ(GetNotifyRegistration().proc, &notify);
  EXPECT_EQ(GetNotifyRegistration().refCon, 17u);
  NBKIT_SetUnregisterNotificationCallBack(notify, 17);
  EXPECT_EQ(GetNotifyRegistration().proc, nullptr);
}

// --- Results of an open that the scripted camera gives -----------------------

using ScriptedSessionTest = RemoteAPITest<ScriptedCamera>;

// The scripted query reply is a version word, a second word and 68 zero bytes. Replies with
// 0x80000100 are followed by a function-information request, and one with 0x00000100 is not, as
// the frame count at 831 shows.
Bytes queryResults(UInt32 version) {
  Bytes out;
  put32(out, version);
  put32(out, 0x01000200);
  out.resize(out.size() + 32 + 36, 0);
  return out;
}

TEST_F(ScriptedSessionTest, FailureWithZeroLowHalfDoesNotOpenASession) {
  // Both codes have zero low 16 bits, so a 16-bit result would read as success. The open answers
  // -1 instead, keeps the whole code in its status, and opens no session.
  for (UInt32 errCode : {0x00010000u, 0x02010000u}) {
    device->scriptReply({ScriptedCamera::reply(0x12000001, errCode, queryResults(0x80000100))});
    EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), -1) << std::hex << errCode;
    EXPECT_EQ(OpenRemoteAPIStatus(), SInt32(errCode)) << std::hex << errCode;
    CloseRemoteAPI_X();
  }
}

TEST_F(ScriptedSessionTest, QueryWithoutFunctionInformationOpensWithAnEmptyMap) {
  device->scriptReply({ScriptedCamera::reply(0x12000001, 0, queryResults(0x00000100))});
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0);
  EXPECT_EQ(GetCameraInfoBuf()->totalSizeOfThisStructure, 0);
  EXPECT_EQ(device->frames().size(), 1u) << "no function-information request";
}

TEST_F(ScriptedSessionTest, RefusedFunctionInformationAnswersItsLow16BitsAndStaysOpen) {
  device->scriptReply({ScriptedCamera::reply(0x12000001, 0, queryResults(0x80000100))});
  // The function-information reply fails. The open answers that code's low 16 bits, 0x0086, yet
  // stays open with an empty function record.
  device->scriptReply({ScriptedCamera::reply(0x1200001F, 0x02000086, Bytes(832, 0))});
  EXPECT_EQ(OpenRemoteAPI_X(kProductIDQuill300), 0x0086);
  EXPECT_TRUE(GetOpenFalg());
  EXPECT_EQ(GetCameraInfoBuf()->totalSizeOfThisStructure, 0);
}

}  // namespace
}  // namespace camlink::test
