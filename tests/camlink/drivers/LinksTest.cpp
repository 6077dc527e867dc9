// Each link end to end against its emulated driver: the library's open
// sequence, the device list, transfers in blocks, settings records of the
// sizes the tables give, release control with its event, formatting with
// progress, the settings window's plug-in and the idle call.
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DriversFixture.h"
#include "ProgressRecords.h"

namespace camlink::testing {
namespace {

// One link's forwarders, so that one table of cases runs on all three.
struct Link {
  const char* name;
  Driver driver;
  dsERRORCODE (*initialise)();
  dsERRORCODE (*terminate)();
  // Both FireWire links share GetPluggedDeviceList, because one FireWire listing joins both
  // drivers.
  SInt32 (*list)(UInt32*, dsPORTDescrip**);
  dsERRORCODE (*openPort)(const dsPORTDescrip*);
  dsERRORCODE (*closePort)();
  dsERRORCODE (*openComm)(UInt16, dslNotificationCB, UInt32);
  dsERRORCODE (*closeComm)();
  dsERRORCODE (*getModel)(dsMODEL_DESCRIPTOR*);
  dsERRORCODE (*getVols)(dsVOLUME_DATA*, UInt16*, UInt16*);
  dsERRORCODE (*getFile)(const char*, UInt32*);
  dsERRORCODE (*readData)(void*, UInt32);
  dsERRORCODE (*resetTransfer)(UInt16);
  dsERRORCODE (*readSetting)(UInt32, void*);
  dsERRORCODE (*idle)(UInt32);
  dsERRORCODE (*releaseControl)(UInt32, UInt32, void*, UInt32, void*);
  dsERRORCODE (*getReleased)(UInt32, UInt32, UInt32*);
  dsERRORCODE (*showSettings)(UInt32, UInt32);
  dsERRORCODE (*formatVol)(const char*, dslProgressCB);
  dsERRORCODE (*setDevelop)(UInt32, void*);
  dsERRORCODE (*getDevelop)(UInt32, void*);
  dsERRORCODE (*createDCFDir)(const char*, char*);
};

// The initialisers follow the field order of Link. Forwarders of the same signature would compile
// in the wrong field without any error.
const Link kLinks[] = {
    {"usbcamdrv",
     Driver::kUSB,
     DslxExpInitialCommunicate,
     DslxExpTerminateCommunication,
     GetUSBPluggedDeviceList,
     DslxExpOpenPort,
     DslxExpClosePort,
     DslxExpOpenCameraComm,
     DslxExpCloseCameraComm,
     DslxExpGetModelDescrip,
     DslxExpGetVols,
     DslxExpGetFile,
     DslxExpReadData,
     DslxExpResetTransfer,
     DslxExpReadSetting,
     DslxExpCameraIdle,
     DslxExpReleaseControlEx,
     DslxExpReleaseControlGetReleasedData,
     DslxExpShowSettingsUI,
     DslxExpFormatVol,
     DslxExpSetDevelopParamSetting,
     DslxExpGetDevelopParamSetting,
     DslxExpCreateDCFDir},
    {"fwcamdrv",
     Driver::kFireWire,
     DslExpInitialCommunicate,
     DslExpTerminateCommunication,
     GetPluggedDeviceList,
     DslExpOpenPort,
     DslExpClosePort,
     DslExpOpenCameraComm,
     DslExpCloseCameraComm,
     DslExpGetModelDescrip,
     DslExpGetVols,
     DslExpGetFile,
     DslExpReadData,
     DslExpResetTransfer,
     DslExpReadSetting,
     DslExpCameraIdle,
     DslExpReleaseControlEx,
     DslExpReleaseControlGetReleasedData,
     DslExpShowSettingsUI,
     DslExpFormatVol,
     DslExpSetDevelopParamSetting,
     DslExpGetDevelopParamSetting,
     DslExpCreateDCFDir},
    {"fwcamdrvp",
     Driver::kFireWireR240,
     DslExpR240_InitialCommunicate,
     DslExpR240_TerminateCommunication,
     GetPluggedDeviceList,
     DslExpR240_OpenPort,
     DslExpR240_ClosePort,
     DslExpR240_OpenCameraComm,
     DslExpR240_CloseCameraComm,
     DslExpR240_GetModelDescrip,
     DslExpR240_GetVols,
     DslExpR240_GetFile,
     DslExpR240_ReadData,
     DslExpR240_ResetTransfer,
     DslExpR240_ReadSetting,
     DslExpR240_CameraIdle,
     DslExpR240_ReleaseControlEx,
     DslExpR240_ReleaseControlGetReleasedData,
     DslExpR240_ShowSettingsUI,
     DslExpR240_FormatVol,
     DslExpR240_SetDevelopParamSetting,
     DslExpR240_GetDevelopParamSetting,
     DslExpR240_CreateDCFDir},
};

// The test reads this model ID back from the model descriptor and from the plug-in's answer to
// showSettings.
constexpr UInt32 kModelID = 0x80000213;
// Passed to openComm, and checked among the driver's arguments in
// OpenSequenceReachesTheDriverInOrder.
constexpr UInt32 kContext = 0xC0FFEE;

// What the library's driver-event callback saw.
std::atomic<UInt32> gLastEvent{0};
// These are atomics because events may arrive on the emulated driver's own thread.
std::atomic<int> gEvents{0};
std::atomic<bool> gEventOnCallerThread{false};
std::thread::id gCallerThread;
// Compares the current thread with gCallerThread, which SetUp records, to tell synchronous events
// from ones posted by the driver. It answers 0, which the driver records as the delivery status.
UInt32 recordEvent(UInt32 id, void*, UInt32) {
  gLastEvent = id;
  gEventOnCallerThread = std::this_thread::get_id() == gCallerThread;
  ++gEvents;
  return 0;
}

std::vector<FormatProgParam_X> gProgress;
void* recordProgress(void* param) {
  // Copies the record, so the later checks do not depend on the driver's storage.
  gProgress.push_back(*static_cast<FormatProgParam_X*>(param));
  return nullptr;
}

class LinkTest : public DriversFixture, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    DriversFixture::SetUp();
    gEvents = 0;
    gLastEvent = 0;
    gProgress.clear();
    gCallerThread = std::this_thread::get_id();
    // The camera is plugged before the bundles load and initialise. camera_ keeps its index, so
    // tests can change the camera later.
    camera_ = plugCamera(GetParam().driver, kModelID, "R-10 Body");
    loadLayout("standard");
    ASSERT_EQ(GetParam().initialise(), 0u);
  }

  // The library's open: the listed descriptor, then the communication.
  void open() {
    const Link& link = GetParam();
    UInt32 count = 0;
    dsPORTDescrip* list = nullptr;
    ASSERT_EQ(link.list(&count, &list), 0);
    ASSERT_EQ(count, 1u);
    ASSERT_EQ(link.openPort(&list[0]), 0u);
    // The debug flag is 0, with recordEvent as the callback and kContext as its context.
    ASSERT_EQ(link.openComm(0, recordEvent, kContext), 0u);
  }

  std::size_t camera_ = 0;
};

TEST_P(LinkTest, OpenSequenceReachesTheDriverInOrder) {
  const Link& link = GetParam();
  open();
  ASSERT_EQ(link.closeComm(), 0u);
  ASSERT_EQ(link.closePort(), 0u);
  ASSERT_EQ(link.terminate(), 0u);
  EXPECT_EQ(
      sim::reflex::callNames(link.driver),
      (std::vector<std::string>{"initialCommunicate", "getPluggedDeviceList", "getPluggedDeviceList", "dslrOpenPort",
                                "openCameraComm", "closeCameraComm", "dslrClosePort", "terminateCommunication"}));
  auto calls = sim::reflex::calls(link.driver);
  // The list is asked for its count (no array), then with room for that many.
  EXPECT_EQ(calls[1].args, (std::vector<UInt64>{0, 0}));
  EXPECT_EQ(calls[2].args[0], 1u);
  EXPECT_NE(calls[2].args[1], 0u);
  EXPECT_EQ(calls[4].args[0], 0u);  // debugFlag
  EXPECT_EQ(calls[4].args[1], reinterpret_cast<std::uintptr_t>(&recordEvent));
  EXPECT_EQ(calls[4].args[2], kContext);
  // fwcamdrv is skipped because its calls carry no camera object.
  if (link.driver != Driver::kFireWire) {
    // dsbaseAPI drivers get the object their open port made.
    EXPECT_NE(calls[4].obj, nullptr);
    EXPECT_EQ(calls[5].obj, calls[4].obj);
  }
}

TEST_P(LinkTest, ModelVolumesAndSettingsComeInTheTablesSizes) {
  const Link& link = GetParam();
  open();
  dsMODEL_DESCRIPTOR model{};
  ASSERT_EQ(link.getModel(&model), 0u);
  EXPECT_EQ(UInt32{model.ModelID}, kModelID);
  EXPECT_STREQ(model.NameStr, "R-10 Body");

  sim::reflex::camera(link.driver, camera_).volumes.push_back(sim::reflex::Volume{"CF", 2, 1, 100, 50, {}, {}});
  // The 0xEE filler shows any byte that the link leaves unwritten.
  std::vector<UInt8> buffer(256, 0xEE);
  UInt16 count = kDsVolumeRoom;
  // Starts at 5, so that the expected 0 proves the link wrote this value.
  UInt16 sizeOfTotal = 5;
  ASSERT_EQ(link.getVols(reinterpret_cast<dsVOLUME_DATA*>(buffer.data()), &count, &sizeOfTotal), 0u);
  EXPECT_EQ(sizeOfTotal, 0u);
  ASSERT_EQ(count, 2u);
  // Entries packed 13 + name length: "A:" at 4, "CF" right after its zero.
  EXPECT_STREQ(reinterpret_cast<char*>(&buffer[4 + kDsVolumeEntryFixedBytes]), "A:");
  // "A:" is 2 bytes, so the first entry spans 13 + 2 = 15 bytes after the 4 leading bytes, and the
  // second entry starts at 19.
  const std::size_t second = 4 + dsVolumeEntryBytes(2);
  EXPECT_EQ(second, 19u);
  UInt16 hwType = 0;
  std::memcpy(&hwType, &buffer[second], 2);
  EXPECT_EQ(hwType, 2u);
  EXPECT_STREQ(reinterpret_cast<char*>(&buffer[second + kDsVolumeEntryFixedBytes]), "CF");

  std::vector<UInt8> info(kDsFunctionInfoBytes);
  ASSERT_EQ(link.readSetting(kSettingTagDriverFunctionInfo, info.data()), 0u);
  // Read as a little-endian 16-bit value from the first two bytes.
  EXPECT_EQ(info[0] | info[1] << 8, 832);
  char firmware[kDsFirmwareVersionBytes];
  ASSERT_EQ(link.readSetting(kSettingTagFirmwareVersion, firmware), 0u);
  EXPECT_STREQ(firmware, "1.0.4");
  UInt32 word = 0;
  // An unknown tag passes the driver's own not-supported status back unchanged.
  EXPECT_EQ(link.readSetting(99, &word), sim::reflex::kDrvNotSupported);

  dsDEVELOP_PARAM_SETTING set{2, 1, 3, 4, 5, 1, 6};
  ASSERT_EQ(link.setDevelop(sizeof set, &set), 0u);
  dsDEVELOP_PARAM_SETTING read{};
  read.setNumber = 2;
  // getDevelop picks the record by setNumber. Set 3 was never written, so its bValid comes back 0.
  ASSERT_EQ(link.getDevelop(sizeof read, &read), 0u);
  EXPECT_EQ(std::memcmp(&read, &set, sizeof set), 0);
  read = {};
  read.setNumber = 3;
  ASSERT_EQ(link.getDevelop(sizeof read, &read), 0u);
  EXPECT_EQ(read.bValid, 0u);

  char folder[sizeof(dsDCFDIR_NAME_STR)];
  ASSERT_EQ(link.createDCFDir("REFLX", folder), 0u);
  EXPECT_STREQ(folder, "100REFLX");
}

TEST_P(LinkTest, FileComesInExactBlocksAndAResetEndsATransfer) {
  const Link& link = GetParam();
  open();
  const std::vector<UInt8>& expected =
      sim::reflex::camera(link.driver, camera_).volumes[0].files["DCIM\\100REFLX\\IMG_0001.JPG"];
  UInt32 length = 0;
  ASSERT_EQ(link.getFile("A:\\DCIM\\100REFLX\\IMG_0001.JPG", &length), 0u);
  ASSERT_EQ(length, expected.size());
  std::vector<UInt8> received(length);
  // With 0xFE00 = 65024, a 70000-byte file would come as 65024 bytes and then 4976.
  constexpr UInt32 kBlock = 0xFE00;
  for (UInt32 done = 0; done < length;) {
    const UInt32 block = std::min(kBlock, length - done);
    ASSERT_EQ(link.readData(received.data() + done, block), 0u);
    done += block;
  }
  EXPECT_EQ(received, expected);
  // A read with nothing left, then a transfer stopped early.
  EXPECT_EQ(link.readData(received.data(), 1), sim::reflex::kDrvNoTransfer);
  ASSERT_EQ(link.getFile("A:\\DCIM\\100REFLX\\IMG_0001.JPG", &length), 0u);
  // A read longer than what is left is refused. The transfer then stays open until resetTransfer
  // ends it.
  EXPECT_EQ(link.readData(received.data(), length + 1), sim::reflex::kDrvReadTooLong);
  ASSERT_EQ(link.resetTransfer(1), 0u);
  EXPECT_EQ(link.readData(received.data(), 1), sim::reflex::kDrvNoTransfer);
  // The last read still reached the driver, which answered kDrvNoTransfer itself.
  EXPECT_EQ(sim::reflex::calls(link.driver).back().op, "dslrReadData");
}

TEST_P(LinkTest, ReleaseEventReachesTheCallbackBeforeTheCallReturns) {
  const Link& link = GetParam();
  open();
  UInt32 answer = 0;
  // Request 1 expects a word back, and request 3 sends nothing. Exactly one event follows,
  // delivered on the calling thread.
  ASSERT_EQ(link.releaseControl(1, 0, nullptr, sizeof answer, &answer), 0u);
  ASSERT_EQ(link.releaseControl(3, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(gEvents.load(), 1);
  EXPECT_EQ(gLastEvent.load(), sim::reflex::kEventReleased);
  EXPECT_TRUE(gEventOnCallerThread.load());
  UInt32 length = 0;
  ASSERT_EQ(link.getReleased(1, 1, &length), 0u);
  EXPECT_EQ(length, 90000u);
}

TEST_P(LinkTest, EventFromTheDriversThreadReachesTheCallback) {
  const Link& link = GetParam();
  open();
  // This event is posted from the driver's own thread, so the check waits for its delivery.
  sim::reflex::postEvent(link.driver, sim::reflex::kEventCardChanged, {1, 2});
  ASSERT_TRUE(sim::reflex::waitForDeliveredEvents(link.driver, 1));
  EXPECT_EQ(gLastEvent.load(), sim::reflex::kEventCardChanged);
  EXPECT_FALSE(gEventOnCallerThread.load());
  EXPECT_EQ(sim::reflex::deliveredEventStatuses(link.driver), (std::vector<UInt32>{0}));
}

TEST_P(LinkTest, FormatReportsProgressWithoutAContext) {
  const Link& link = GetParam();
  open();
  ASSERT_EQ(link.formatVol("A:", recordProgress), 0u);
  // Four progress records arrive. The last reaches 100 and carries a zero contextH, and the format
  // empties the volume's files.
  ASSERT_EQ(gProgress.size(), 4u);
  EXPECT_EQ(gProgress.back().prog, 100u);
  EXPECT_EQ(gProgress.back().contextH, 0u);
  EXPECT_TRUE(sim::reflex::camera(link.driver, camera_).volumes[0].files.empty());
  // An unknown volume gives the driver's not-found status, even with a null progress callback.
  EXPECT_EQ(link.formatVol("Z:", nullptr), sim::reflex::kDrvNotFound);
}

TEST_P(LinkTest, SettingsWindowRunsTheModelsPlugInWithTheDriversTable) {
  const Link& link = GetParam();
  open();
  // The test plug-in answers the model ID it read through the table.
  EXPECT_EQ(link.showSettings(1, 0), kModelID);
  sim::reflex::camera(link.driver, camera_).pluginIdentifier = "org.vorel.tests.setui.missing";
  EXPECT_EQ(link.showSettings(1, 0), sim::reflex::kDrvNoPlugin);
}

TEST_P(LinkTest, PlugInsGetTheDriversTableWithTheHiddenSlotsNull) {
  const Link& link = GetParam();
  open();
  // The test plug-in answers 1 when its model-descriptor slot is NULL; the
  // driver's own table keeps the slot.
  sim::reflex::hideSlots(link.driver, {"getModelDescrip"});
  EXPECT_EQ(link.showSettings(1, 0), 1u);
  dsMODEL_DESCRIPTOR model{};
  EXPECT_EQ(link.getModel(&model), 0u);
  // Only some slots may be hidden. Naming dslrOpenPort throws.
  EXPECT_THROW(sim::reflex::hideSlots(link.driver, {"dslrOpenPort"}), std::invalid_argument);
}

TEST_P(LinkTest, FailedIdleAnswersTheBatteryRead) {
  const Link& link = GetParam();
  open();
  // A successful idle answers 0. After a failed idle, the link reads the battery setting and
  // answers that read's status: 0, then 0x31 when the read fails too.
  EXPECT_EQ(link.idle(0), 0u);
  sim::reflex::failNext(link.driver, "cameraIdle", {9});
  EXPECT_EQ(link.idle(0), 0u);
  sim::reflex::failNext(link.driver, "cameraIdle", {9});
  sim::reflex::failNext(link.driver, "readSetting", {0x31});
  EXPECT_EQ(link.idle(0), 0x31u);
  auto calls = sim::reflex::calls(link.driver);
  EXPECT_EQ(calls.back().op, "readSetting");
  EXPECT_EQ(calls.back().args[0], kSettingTagBatteryStatus);
}

// Names each instance after its link, for example
// Links/LinkTest.OpenSequenceReachesTheDriverInOrder/usbcamdrv.
INSTANTIATE_TEST_SUITE_P(Links, LinkTest, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<Link>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace camlink::testing
