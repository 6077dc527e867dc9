// The newer SDK's family through the bundle: its device lists, port choice,
// open, removal of the notification procedure, and the setting pairs that
// only fwcamdrv serves, on that driver's camera.
#include <algorithm>
#include <cstring>

#include "MacMemory.h"
#include "QllFixture.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

constexpr qlError kSelectorNotHandled = 96;

// The list the library allocated, as entries (count + 1 of them), released.
std::vector<qlPortDescrip> takeList(qlPortDescrip* list, SInt16 count) {
  std::vector<qlPortDescrip> entries;
  if (list == nullptr) return entries;
  entries.assign(list, list + count + 1);
  DisposePtr(reinterpret_cast<Ptr>(list));
  return entries;
}

bool allZero(const qlPortDescrip& port) {
  const auto* bytes = reinterpret_cast<const UInt8*>(&port);
  return std::all_of(bytes, bytes + sizeof port, [](UInt8 b) { return b == 0; });
}

TEST_F(QllTest, NewerDeviceListsListCompactAndFireWireCameras) {
  plugReflexCameras();
  qlPortDescrip* list = nullptr;
  SInt16 count = -1;
  ASSERT_EQ(qll.qllNBKIT_GetDeviceList(&list, &count), 0u);
  ASSERT_EQ(count, 3);  // the compact camera and both FireWire cameras; not the USB reflex one
  std::vector<qlPortDescrip> plain = takeList(list, count);
  EXPECT_EQ(plain[0].type, camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(plain[0].u.usb.modelID & 0xFFFF, compact->camera().model().productId);
  std::vector<std::string> names;
  for (int i = 1; i < 3; ++i) {
    const UInt32 model = plain[i].u.ieee1394.modelID;  // packed: read by value
    EXPECT_EQ(model, 0u);
    names.emplace_back(plain[i].u.ieee1394.szLaunchedDeviceName);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Vorel Orva R220", "Vorel Orva R240"}));
  EXPECT_TRUE(allZero(plain[3]));

  ASSERT_EQ(qll.qllNBKIT_GetEntryDeviceList(&list, &count), 0u);
  ASSERT_EQ(count, 3);
  std::vector<qlPortDescrip> entries = takeList(list, count);
  std::vector<UInt32> models = {entries[1].u.ieee1394.modelID, entries[2].u.ieee1394.modelID};
  std::sort(models.begin(), models.end());
  EXPECT_EQ(models, (std::vector<UInt32>{0xB001, 0xC001}));
  EXPECT_TRUE(allZero(entries[3]));

  // No camera: no list.
  platform::usb::VirtualBus::instance().unplugAll();
  for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) sim::reflex::unplug(driver, 0);
  list = reinterpret_cast<qlPortDescrip*>(this);
  ASSERT_TRUE(testsupport::waitUntil("no camera listed", [&] {
    return qll.qllNBKIT_GetDeviceList(&list, &count) == 0u && count == 0;
  }));
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(qll.qllNBKIT_GetDeviceList(nullptr, &count), camlink::kQLBadArgument);
}

TEST_F(QllTest, NewerPortChoiceAndOpen) {
  qlPortDescrip port{};
  EXPECT_EQ(qll.qllNBKIT_GetCameraPort(7, 0, 0, 0, &port), kSelectorNotHandled);
  EXPECT_EQ(qll.qllNBKIT_GetCameraPort(3, 0, 0, 0, nullptr), 0u);
  // Nothing opened through a NULL descriptor; a USB reflex descriptor is a
  // type this open does not handle, and the handle stays as it was.
  UInt32 connH = 77;
  EXPECT_EQ(qll.qllNBKIT_OpenCameraComm(&connH, nullptr), 0u);
  EXPECT_EQ(connH, 77u);
  qlPortDescrip reflexUSB{};
  reflexUSB.type = camlink::kDsPortTypeReflexUSB;
  EXPECT_EQ(qll.qllNBKIT_OpenCameraComm(&connH, &reflexUSB), camlink::kQLNoDevice);
  EXPECT_EQ(connH, 77u);
  // The compact camera opens from the list's descriptor.
  qlPortDescrip compactPort = devices().at(0);
  ASSERT_EQ(qll.qllNBKIT_OpenCameraComm(&connH, &compactPort), 0u);
  EXPECT_EQ(connH, 1u);
  UInt32 version = 0;
  EXPECT_EQ(qll.qllGetRemoteAPIVersion(connH, &version), 0u);
  EXPECT_NE(version, 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// Events of the compact camera reach the host's procedure while it is
// registered; qllCameraIdle delivers them.
TEST_F(QllTest, UnregistrationRemovesOnlyTheRegisteredProcedure) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB, 7);
  gNotifications.taken();
  auto deliveredWithContext = [&](UInt32 context) {
    return testsupport::waitUntil("an event for the host", [&] {
      qll.qllCameraIdle(connH);
      for (const auto& event : gNotifications.taken()) {
        if (event.second == context) return true;
      }
      return false;
    });
  };
  // Another procedure: the registration stays.
  auto other = [](void*) -> void* { return nullptr; };
  EXPECT_EQ(qll.qllNBKIT_SetUnregisterNotificationCB(connH, other, 7), 0u);
  compact->camera().reportBattery(1);
  EXPECT_TRUE(deliveredWithContext(7));
  // The registered one: the next event goes nowhere; a new registration
  // hears only what comes after it.
  EXPECT_EQ(qll.qllNBKIT_SetUnregisterNotificationCB(connH, Notifications::procedure, 7), 0u);
  compact->camera().reportBattery(2);
  for (int call = 0; call < 20; ++call) qll.qllCameraIdle(connH);
  EXPECT_EQ(qll.qllSetNotificationCB(connH, Notifications::procedure, 8), 0u);
  compact->camera().reportBattery(3);
  EXPECT_TRUE(deliveredWithContext(8));
  for (const auto& event : gNotifications.taken()) EXPECT_NE(event.second, 7u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, FireWireOnlySettingPairsReachTheFwcamdrvCamera) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeFireWire);
  camlink::dsJPEG_QUALITY quality{};
  ASSERT_EQ(qll.qllGetJpegQuality(connH, sizeof quality, &quality), 0u);
  EXPECT_EQ(quality.quality[0], 8);  // the emulated camera's factory setting
  camlink::dsJPEG_QUALITY chosen{{1, 2, 3, 4}};
  ASSERT_EQ(qll.qllSetJpegQuality(connH, sizeof chosen, &chosen), 0u);
  ASSERT_EQ(qll.qllGetJpegQuality(connH, sizeof quality, &quality), 0u);
  EXPECT_EQ(std::memcmp(&quality, &chosen, sizeof quality), 0);

  camlink::dsUSER_COLOR_MATRIX matrix{7, 1, 3, -2};
  ASSERT_EQ(qll.qllSetUserColorMatrix(connH, sizeof matrix, &matrix), 0u);
  camlink::dsUSER_COLOR_MATRIX read{7, 0, 0, 0};
  ASSERT_EQ(qll.qllGetUserColorMatrix(connH, sizeof read, &read), 0u);
  EXPECT_EQ(std::memcmp(&read, &matrix, sizeof read), 0);

  UInt8 shift[8] = {1, 0, 0xFF, 0xFF, 2, 0, 3, 0};
  ASSERT_EQ(qll.qllSetWhiteBalanceShift(connH, sizeof shift, shift), 0u);
  UInt8 shiftRead[8] = {};
  ASSERT_EQ(qll.qllGetWhiteBalanceShift(connH, sizeof shiftRead, shiftRead), 0u);
  EXPECT_EQ(std::memcmp(shiftRead, shift, sizeof shift), 0);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
