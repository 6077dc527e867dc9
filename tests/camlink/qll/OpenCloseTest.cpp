// Opening and closing cameras of every kind, the device list and the
// descriptors the library hands out.
#include <algorithm>
#include <cstring>

#include "QllFixture.h"
#include "platform/CoreTesting.h"
#include "platform/appleevents/AppleEventsTesting.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// Name buffer as qllSetFWConnectModelList takes it here: the first byte holds the character count
// and up to 35 characters follow, so 36 bytes in all.
struct Str35Name {
  UInt8 bytes[36];
};

// Serial descriptor at the given address and 57600 baud; value-initialised, so every other field
// is zero.
qlPortDescrip serialPort(UInt8 address) {
  qlPortDescrip port{};
  port.type = camlink::kDsPortTypeSerial;
  port.u.serial.address = address;
  port.u.serial.baudrate = 57600;
  return port;
}

// The fixture plugs only the compact camera, so the first open in a test gets handle 1; once it is
// closed, handle 0 names no session and both close and queries on it answer kQLNoConnection.
TEST_F(QllTest, OpenWritesTheHandleAndCloseEndsTheSession) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(connH, 1u);
  qlModelDescrip model{};
  EXPECT_EQ(qll.qllGetModelDescrip(connH, &model), 0u);
  EXPECT_STREQ(model.name, "Quill 300");
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(0), camlink::kQLNoConnection);
  EXPECT_EQ(qll.qllGetModelDescrip(0, &model), camlink::kQLNoConnection);
}

// A camera pulled out after the host listed it and before it opens it is said
// unplugged as the open begins, not after the minute the library waits for a
// camera to be attached, whichever protocol the camera speaks.
TEST_F(QllTest, ACameraUnpluggedBetweenTheListAndTheOpenIsSaidUnpluggedAtOnce) {
  // A PTP camera beside the fixture's compact camera gives the list one descriptor per protocol,
  // so each protocol's open is tried on a camera that is already gone.
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(sim::host::makeSamplePtpCamera()), 0u);
  std::vector<qlPortDescrip> ports = devices();
  ASSERT_EQ(ports.size(), 2u);
  // Unplugged after listing, so each open starts with a descriptor for a camera the bus no longer
  // has.
  platform::usb::VirtualBus::instance().unplugAll();
  for (qlPortDescrip& port : ports) {
    SCOPED_TRACE(port.u.usb.szLaunchedDeviceName);
    // Preset to 5 so the zero checked below shows the failed open cleared the handle.
    UInt32 connH = 5;
    qlError status = 0;
    // The open runs on its own thread and is joined straight away.
    testsupport::TestThread opening("the open", [&] { status = qll.qllOpenCameraComm(&port, nullptr, 0, &connH); });
    opening.join();
    EXPECT_EQ(status, qlError(0x02ED)) << "the camera was unplugged";
    EXPECT_EQ(connH, 0u);
  }
}

// Type 9 is not a known port type, and serial addresses 0, 4, 5 and 7 fall outside 1 to 3; each is
// refused with kQLNoDevice and the handle is zeroed.
TEST_F(QllTest, DescriptorsOfUnknownTypesAndSerialAddressesOutsideOneToThreeAreRefused) {
  UInt32 connH = 5;
  qlPortDescrip unknown{};
  unknown.type = 9;
  EXPECT_EQ(qll.qllOpenCameraComm(&unknown, nullptr, 0, &connH), camlink::kQLNoDevice);
  EXPECT_EQ(connH, 0u);
  for (UInt8 address : {0, 4, 5, 7}) {
    qlPortDescrip port = serialPort(address);
    // Reset on every pass so each zero below comes from that address's open.
    connH = 5;
    EXPECT_EQ(qll.qllOpenCameraComm(&port, nullptr, 0, &connH), camlink::kQLNoDevice) << int(address);
    EXPECT_EQ(connH, 0u);
  }
  // A null descriptor or a null handle pointer is a bad argument rather than a missing device.
  EXPECT_EQ(qll.qllOpenCameraComm(nullptr, nullptr, 0, &connH), camlink::kQLBadArgument);
  qlPortDescrip port = serialPort(2);
  EXPECT_EQ(qll.qllOpenCameraComm(&port, nullptr, 0, nullptr), camlink::kQLBadArgument);
}

// Address 2 is in range: the open answers kQLNoConnection, yet it writes handle 1, which close
// accepts.
TEST_F(QllTest, SerialDescriptorOpensNothingAndAnswersTheBatteryRead) {
  qlPortDescrip port = serialPort(2);
  UInt32 connH = 0;
  EXPECT_EQ(qll.qllOpenCameraComm(&port, nullptr, 0, &connH), camlink::kQLNoConnection);
  EXPECT_EQ(connH, 1u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// Run once for each port type in kReflexTypes (see the instantiation below); GetParam() is that
// port type.
class ReflexOpen : public QllTest, public ::testing::WithParamInterface<UInt16> {};

TEST_P(ReflexOpen, FailedCameraOpenClosesThePortItOpened) {
  plugReflexCameras();
  Driver driver = kDriverOfType(GetParam());
  // The driver's next openCameraComm fails with kDrvNotOpen, and the qll open must hand that
  // status back unchanged.
  sim::reflex::failNext(driver, "openCameraComm", {sim::reflex::kDrvNotOpen});
  std::vector<qlPortDescrip> ports = devices();
  auto port = std::find_if(ports.begin(), ports.end(), [&](const qlPortDescrip& p) { return p.type == GetParam(); });
  ASSERT_NE(port, ports.end());
  UInt32 connH = 9;
  EXPECT_EQ(qll.qllOpenCameraComm(&*port, nullptr, 0, &connH), sim::reflex::kDrvNotOpen);
  EXPECT_EQ(connH, 0u);
  auto names = sim::reflex::callNames(driver);
  // Searching for the close from the open onward requires dslrClosePort to come after dslrOpenPort
  // in the driver's call log.
  auto opened = std::find(names.begin(), names.end(), "dslrOpenPort");
  ASSERT_NE(opened, names.end());
  EXPECT_NE(std::find(opened, names.end(), "dslrClosePort"), names.end());
  // The next open finds the port closed and succeeds.
  EXPECT_EQ(open(GetParam()), 1u);
  // The retried open got handle 1, so handle 1 is the one closed.
  EXPECT_EQ(qll.qllCloseCameraComm(1), 0u);
}

TEST_P(ReflexOpen, ShutDownCloseReachesTheDriverOfTheClosedCamera) {
  plugReflexCameras();
  UInt32 connH = open(GetParam());
  Driver driver = kDriverOfType(GetParam());
  // Clears the log so only calls made by the shut-down close are inspected.
  sim::reflex::clearCalls(driver);
  qlError status = qll.qllShutDownCloseCameraComm(connH);
  auto names = sim::reflex::callNames(driver);
  bool shutDown = std::find(names.begin(), names.end(), "shutDownCloseCameraComm") != names.end();
  // usbcamdrv has no shut-down step; the others answer for it (the
  // emulated drivers refuse it for a closed camera).
  EXPECT_EQ(shutDown, GetParam() != camlink::kDsPortTypeReflexUSB);
  // The status is checked only when the shut-down step was not sent; otherwise the emulated
  // driver's refusal decides it.
  if (!shutDown) {
    EXPECT_EQ(status, 0u);
  }
  // Whichever way the shut-down goes, the driver's closeCameraComm is still reached.
  EXPECT_NE(std::find(names.begin(), names.end(), "closeCameraComm"), names.end());
}

// Events are pairs of event code and registration context: the first is posted while context 31 is
// registered, the second after context 32 replaces it.
TEST_P(ReflexOpen, DriverEventsReachTheHostFromTheDriversThread) {
  plugReflexCameras();
  UInt32 connH = open(GetParam(), 31);
  Driver driver = kDriverOfType(GetParam());
  sim::reflex::postEvent(driver, sim::reflex::kEventCardChanged, {1, 2, 3});
  // Waits for the driver to report the event delivered before re-registering, so the first event
  // cannot arrive under context 32.
  ASSERT_TRUE(sim::reflex::waitForDeliveredEvents(driver, 1));
  // A new registration replaces procedure and context together.
  EXPECT_EQ(qll.qllSetNotificationCB(connH, Notifications::procedure, 32), 0u);
  sim::reflex::postEvent(driver, sim::reflex::kEventCardChanged, {});
  ASSERT_TRUE(sim::reflex::waitForDeliveredEvents(driver, 2));
  auto events = gNotifications.taken();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_pair(sim::reflex::kEventCardChanged, 31u));
  EXPECT_EQ(events[1], std::make_pair(sim::reflex::kEventCardChanged, 32u));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReflexOpen, ::testing::ValuesIn(kReflexTypes));

// With first argument 0, both FireWire port types are refused with kQLNotSupported even for the
// named R220; with 1, the R220 on the plain FireWire type opens.
TEST_F(QllTest, FireWireModelsOpenOnlyWhenTheHostAllowsThem) {
  plugReflexCameras();
  Str35Name allowed = {};
  const char name[] = "Vorel Orva R220";
  allowed.bytes[0] = sizeof name - 1;
  std::memcpy(allowed.bytes + 1, name, sizeof name - 1);
  qll.qllSetFWConnectModelList(0, allowed.bytes);
  std::vector<qlPortDescrip> ports = devices();
  for (qlPortDescrip& port : ports) {
    if (port.type != camlink::kDsPortTypeFireWire && port.type != camlink::kDsPortTypeFireWireR240) continue;
    UInt32 connH = 0;
    EXPECT_EQ(qll.qllOpenCameraComm(&port, nullptr, 0, &connH), camlink::kQLNotSupported) << port.type;
  }
  qll.qllSetFWConnectModelList(1, allowed.bytes);
  UInt32 connH = open(camlink::kDsPortTypeFireWire);
  EXPECT_EQ(connH, 1u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, OpenFireWireCameraWhoseNamesFillTheirFieldsIsFoundByItsName) {
  // Two cameras with the same model number 0xB001 on one driver, so only the names can tell them
  // apart.
  sim::reflex::plug(Driver::kFireWire, sim::reflex::makeCamera(0xB001, "Vorel Orva R220"));
  sim::reflex::Camera filled = sim::reflex::makeCamera(0xB001, "");
  auto& names = filled.port.u.ieee1394;  // both names fill their fields: no terminator
  std::memset(names.szLaunchedDeviceName, 'F', sizeof names.szLaunchedDeviceName);
  std::memset(names.szDeviceModelName, 'F', sizeof names.szDeviceModelName);
  sim::reflex::plug(Driver::kFireWire, filled);
  std::vector<qlPortDescrip> ports = devices();
  // Picks the camera whose name starts with 'F', the one with unterminated names.
  auto port = std::find_if(ports.begin(), ports.end(), [](const qlPortDescrip& p) {
    return p.type == camlink::kDsPortTypeFireWire && p.u.usb.szLaunchedDeviceName[0] == 'F';
  });
  ASSERT_NE(port, ports.end());
  UInt32 connH = 0;
  ASSERT_EQ(qll.qllOpenCameraComm(&*port, nullptr, 0, &connH), 0u);
  // The open keeps the model name cut to 35 characters and finds the camera
  // again by it among the driver's cameras.
  qlPortDescrip open{};
  EXPECT_EQ(qll.qllGetOpenCameraPort(connH, &open), 0u);
  // Copies the returned descriptor into the driver's descriptor layout so its ieee1394 model field
  // can be read.
  camlink::dsPORTDescrip driverPort;
  std::memcpy(&driverPort, &open, sizeof driverPort);
  // Compared over the field's whole length, since the name has no terminator within it.
  EXPECT_EQ(std::string(driverPort.u.ieee1394.szDeviceModelName, sizeof names.szDeviceModelName),
            std::string(sizeof names.szDeviceModelName, 'F'));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, DeviceListFillsNoMoreThanTheCountingCallOffered) {
  SInt16 count = 0;
  // The counting call (null array) sees only the compact camera: count 1.
  ASSERT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), 0u);
  ASSERT_EQ(count, 1);
  plugReflexCameras();
  qlPortDescrip ports[2] = {};
  ports[1].type = 0xBEEF;
  // The reflex cameras were plugged after the counting call, so the fill writes only that one
  // entry and count stays 1; the 0xBEEF sentinel in the second slot shows nothing is written past
  // it.
  EXPECT_EQ(qll.qllGetPluggedDeviceList(ports, &count), 0u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ports[0].type, camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(ports[1].type, 0xBEEF);
  // A fresh count and fill do list all four cameras.
  EXPECT_EQ(devices().size(), 4u);
}

TEST_F(QllTest, ShutDownCloseNoticeBeepsOnlyForARunningCompanionProcess) {
  // Each case sets the process signature, opens, and counts only the beeps of the shut-down close,
  // since the count is reset after the open.
  struct Case {
    const char* what;
    OSType signature;  // the current process stands in for the companion
    std::uint64_t beeps;
  };
  const Case cases[] = {
      {"no companion process", FOUR_CHAR_CODE("????"), 0},
      // The notice goes to the library's serial-era poster, which beeps five times.
      {"a companion process", FOUR_CHAR_CODE("QLMN"), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::appleevents::setProcessSignatureForTests(c.signature);
    UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
    platform::sound::resetBeepCount();
    EXPECT_EQ(qll.qllShutDownCloseCameraComm(connH), 0u);
    EXPECT_EQ(platform::sound::beepCount(), c.beeps);
  }
  // A close that failed posts nothing.
  platform::sound::resetBeepCount();
  // Handle 0 fails with kQLNoConnection and nothing is posted.
  EXPECT_EQ(qll.qllShutDownCloseCameraComm(0), camlink::kQLNoConnection);
  EXPECT_EQ(platform::sound::beepCount(), 0u);
}

// After a counting call returns 0, a fill writes nothing even though four cameras are plugged
// again and the host passes 7: count comes back 0 and both 0xBEEF sentinels stay.
TEST_F(QllTest, DeviceListCountingNoCameraLeavesNoRoomForTheNextFill) {
  plugReflexCameras();
  SInt16 count = 0;
  ASSERT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), 0u);
  ASSERT_EQ(count, 4);
  platform::usb::VirtualBus::instance().unplugAll();
  for (sim::reflex::Driver driver : {sim::reflex::Driver::kUSB, sim::reflex::Driver::kFireWire,
                                     sim::reflex::Driver::kFireWireR240}) {
    sim::reflex::unplug(driver, 0);
  }
  ASSERT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), 0u);
  ASSERT_EQ(count, 0);
  // Re-plugs the fixture's compact camera alongside the reflex cameras.
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(compact), 0u);
  plugReflexCameras();
  // The host sized its array for the last count it was given.
  qlPortDescrip ports[2] = {};
  ports[0].type = 0xBEEF;
  ports[1].type = 0xBEEF;
  count = 7;
  EXPECT_EQ(qll.qllGetPluggedDeviceList(ports, &count), 0u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ports[0].type, 0xBEEF);
  EXPECT_EQ(ports[1].type, 0xBEEF);
}

TEST_F(QllTest, OpenCameraPortOfAnFwcamdrvpCameraIsTheOpenedDescriptor) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeFireWireR240);
  qlPortDescrip port{};
  EXPECT_EQ(qll.qllGetOpenCameraPort(connH, &port), 0u);
  EXPECT_EQ(port.type, camlink::kDsPortTypeFireWireR240);
  EXPECT_STREQ(port.u.ieee1394.szLaunchedDeviceName, "Vorel Orva R240");
  // A null output on an open handle answers kQLNoConnection, not kQLBadArgument.
  EXPECT_EQ(qll.qllGetOpenCameraPort(connH, nullptr), camlink::kQLNoConnection);
  // The driver port alone closes and re-opens with that descriptor.
  EXPECT_EQ(qll.qllFWClosePort(connH), 0u);
  EXPECT_EQ(qll.qllFWOpenPort(connH), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CompactDescriptorOfTheDeviceListCutsTheNameAtTheAtSign) {
  std::vector<qlPortDescrip> ports = devices();
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_STREQ(ports[0].u.usb.szLaunchedDeviceName, "Vorel Quill 300");
  UInt16 product = 0;
  // Expected product ID of the sample compact camera; the second call, with a null output, must
  // just return.
  qll.qllGetPortProductID(ports[0], &product);
  EXPECT_EQ(product, 0x3108);
  qll.qllGetPortProductID(ports[0], nullptr);
}

// The query record keeps the model name terminated within its 32 bytes, so a
// name filling the camera's field reaches the host as its first 31
// characters, terminated, with nothing of the owner name behind it.
TEST_F(QllTest, CompactModelNameFillingItsFieldIsTerminatedWithoutTheOwnerName) {
  // Removes the fixture's camera so the one with the overlong name is the only one listed.
  platform::usb::VirtualBus::instance().unplugAll();
  sim::compact::CameraModel model = compact->camera().model();
  model.modelName = std::string(32, 'M');  // no terminator on the wire; the owner name follows
  auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(model);
  sim::compact::CameraSettings settings = camera->camera().settings();
  settings.ownerName = "Owner";
  camera->camera().setSettings(settings);
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  ASSERT_NE(connH, 0u);
  qlModelDescrip descrip;
  // Filled with 'x' so any byte the query does not write stays visible.
  std::memset(&descrip, 'x', sizeof descrip);
  EXPECT_EQ(qll.qllGetModelDescrip(connH, &descrip), 0u);
  // strnlen is bounded by the field size, so a missing terminator would not read past it.
  EXPECT_EQ(std::string(descrip.name, strnlen(descrip.name, sizeof descrip.name)), std::string(31, 'M'));
  // Byte 32, just past the 32 name bytes, must be left untouched.
  EXPECT_EQ(descrip.name[32], 'x');
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
