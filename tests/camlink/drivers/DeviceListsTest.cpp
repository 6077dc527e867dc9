// The links' device lists and chosen descriptors, and the camera objects the
// dsbaseAPI links keep.
#include <cstring>

#include "DriversFixture.h"
#include "MacErrors.h"
#include "platform/CoreTesting.h"

namespace camlink::testing {
namespace {

// Plugs cameras into the emulated drivers before start(), so that the first listing finds them.
class DeviceListsTest : public DriversFixture {
 protected:
  // Holds one listing call's status, count and list, so that tests can unpack them with a
  // structured binding.
  struct Listing {
    SInt32 status = 0;
    UInt32 count = 0;
    dsPORTDescrip* list = nullptr;
  };
  static Listing listUSB() {
    Listing listing;
    listing.status = GetUSBPluggedDeviceList(&listing.count, &listing.list);
    return listing;
  }
  static Listing listFireWire() {
    Listing listing;
    listing.status = GetPluggedDeviceList(&listing.count, &listing.list);
    return listing;
  }
  // The library start's part: the bundles of `layout`, each driver initialised.
  static void start(const char* layout = "standard") {
    loadLayout(layout);
    ASSERT_EQ(DslxExpInitialCommunicate(), 0u);
    ASSERT_EQ(DslExpInitialCommunicate(), 0u);
    ASSERT_EQ(DslExpR240_InitialCommunicate(), 0u);
  }
};

// Reads the ieee1394 arm of the entry and copies the model name up to its terminating zero.
std::string modelName(const dsPORTDescrip& entry) { return entry.u.ieee1394.szDeviceModelName; }
// Packed fields are read by value: a reference to one may be misaligned.
UInt32 modelIDOf(const dsPORTDescrip& entry) { return entry.u.usb.modelID; }

TEST_F(DeviceListsTest, UsbListKeepsItsCountAndANewListingReplacesIt) {
  plugCamera(Driver::kUSB, 1, "One");
  plugCamera(Driver::kUSB, 2, "Two");
  start();
  auto [status, count, list] = listUSB();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(modelIDOf(list[1]), 2u);
  EXPECT_EQ(list[1].type, kDsPortTypeReflexUSB);
  // The second driver call gives the room it was offered, which is the 2 that the count query
  // announced.
  EXPECT_EQ(sim::reflex::calls(Driver::kUSB).back().args[0], 2u);  // room for the first count

  // Items are 1-based, so item 2 copies list[1], whose model ID is 2.
  SetSelectUSBPORTDescByItem(2);
  EXPECT_EQ(modelIDOf(*GetSerectUSBPORTDesc()), 2u);
  // Items outside 1..count copy nothing.
  for (SInt16 item : {0, 3, -1}) {
    SetSelectUSBPORTDescByItem(item);
    EXPECT_EQ(modelIDOf(*GetSerectUSBPORTDesc()), 2u);
  }

  // A listing that finds nothing frees the list.
  sim::reflex::unplug(Driver::kUSB, 0);
  sim::reflex::unplug(Driver::kUSB, 1);
  ASSERT_EQ(GetUSBPluggedDeviceList(&count, &list), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(list, nullptr);
  // An empty listing also resets the kept count. Item 1 then falls outside 1..0, so the earlier
  // selection stays.
  EXPECT_EQ(GetUSBDsPortCount(), 0u);
  SetSelectUSBPORTDescByItem(1);
  EXPECT_EQ(modelIDOf(*GetSerectUSBPORTDesc()), 2u);
}

TEST_F(DeviceListsTest, UsbListWithoutMemoryAnswersMemFullAndNoList) {
  plugCamera(Driver::kUSB, 1, "One");
  start();
  auto [status, count, list] = listUSB();
  ASSERT_EQ(status, 0);
  // Makes the list allocation of the next listing fail. The next line turns the failures off
  // again.
  platform::memory::failNextAllocations(1);
  EXPECT_EQ(GetUSBPluggedDeviceList(&count, &list), memFullErr);
  platform::memory::failNextAllocations(0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(list, nullptr);
  // Only the count query reached the driver the second time.
  EXPECT_EQ(sim::reflex::calls(Driver::kUSB).size(), 4u);
}

TEST_F(DeviceListsTest, SecondAnswerIsClampedToTheFirstCount) {
  plugCamera(Driver::kUSB, 1, "One");
  plugCamera(Driver::kFireWire, 5, "Five");
  start();
  // The drivers claim 5 and 7 written. The links keep only the count they announced first, which
  // is 1 each.
  sim::reflex::overstateNextListing(Driver::kUSB, 5);
  sim::reflex::overstateNextListing(Driver::kFireWire, 7);
  auto [status, count, list] = listUSB();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(GetPluggedDeviceList(&count, &list), 0);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(modelName(list[0]), "Five");
}

// fwcamdrv's cameras come first, then fwcamdrvp's in the order they were plugged. The type field
// tells the two kinds apart.
TEST_F(DeviceListsTest, FireWireListJoinsBothDriversInOrder) {
  plugCamera(Driver::kFireWire, 1, "Older");
  plugCamera(Driver::kFireWireR240, 2, "Later A");
  plugCamera(Driver::kFireWireR240, 3, "Later B");
  start();
  auto [status, count, list] = listFireWire();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(modelName(list[0]), "Older");
  EXPECT_EQ(modelName(list[1]), "Later A");
  EXPECT_EQ(modelName(list[2]), "Later B");
  EXPECT_EQ(list[2].type, kDsPortTypeFireWireR240);
  SetSelectPORTDescByItem(3);
  EXPECT_EQ(modelName(*GetSerectPORTDesc()), "Later B");
}

TEST_F(DeviceListsTest, DriverWhoseSecondCallFailsKeepsABlankEntryThatCounts) {
  plugCamera(Driver::kFireWire, 1, "Older");
  plugCamera(Driver::kFireWireR240, 2, "Later");
  start();
  // Makes fwcamdrv's next listing call fail, using the arguments given.
  sim::reflex::failNext(Driver::kFireWire, "getPluggedDeviceList", {0, 0x44});
  auto [status, count, list] = listFireWire();
  ASSERT_EQ(status, 0);
  // The failed driver's announced entry is still counted and left zeroed, so fwcamdrvp's camera
  // becomes item 2.
  ASSERT_EQ(count, 2u);
  const dsPORTDescrip blank{};
  EXPECT_EQ(std::memcmp(&list[0], &blank, sizeof blank), 0);
  SetSelectPORTDescByItem(2);
  EXPECT_EQ(modelName(*GetSerectPORTDesc()), "Later");
}

TEST_F(DeviceListsTest, NoFireWireCameraGivesNoListAndFreesTheOldOne) {
  plugCamera(Driver::kFireWire, 1, "Older");
  start();
  auto [status, count, list] = listFireWire();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(count, 1u);
  sim::reflex::unplug(Driver::kFireWire, 0);
  ASSERT_EQ(GetPluggedDeviceList(&count, &list), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(GetDsPortCount(), 0u);
}

// fwcamdrvp's link keeps the camera object after both close and terminate, and only a new
// initialise clears it. The driver answers kDrvClosedObject first and kDrvNotOpen once the object
// is null.
TEST_F(DeviceListsTest, FwcamdrvpKeepsPassingTheClosedCamerasObject) {
  plugCamera(Driver::kFireWireR240, 2, "Later");
  start();
  auto [status, count, list] = listFireWire();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(DslExpR240_OpenPort(&list[0]), 0u);
  dsCamObj opened = DslExpR240_GetCamObj();
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(DslExpR240_ClosePort(), 0u);
  // The closed camera's object still goes to the driver, which refuses it.
  EXPECT_EQ(DslExpR240_CameraIdle(0), sim::reflex::kDrvClosedObject);
  EXPECT_EQ(sim::reflex::calls(Driver::kFireWireR240).back().obj, opened);
  ASSERT_EQ(DslExpR240_TerminateCommunication(), 0u);
  EXPECT_EQ(DslExpR240_GetCamObj(), opened);
  ASSERT_EQ(DslExpR240_InitialCommunicate(), 0u);
  EXPECT_EQ(DslExpR240_GetCamObj(), nullptr);
  EXPECT_EQ(DslExpR240_CameraIdle(0), sim::reflex::kDrvNotOpen);
  EXPECT_EQ(sim::reflex::calls(Driver::kFireWireR240).back().obj, nullptr);
}

// usbcamdrv's link clears its camera object on close and on terminate alike.
TEST_F(DeviceListsTest, UsbCloseAndTerminateClearTheCameraObject) {
  plugCamera(Driver::kUSB, 1, "One");
  start();
  auto [status, count, list] = listUSB();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(DslxExpOpenPort(&list[0]), 0u);
  ASSERT_NE(DslxExpGetCamObj(), nullptr);
  ASSERT_EQ(DslxExpClosePort(), 0u);
  EXPECT_EQ(DslxExpGetCamObj(), nullptr);
  ASSERT_EQ(DslxExpOpenPort(&list[0]), 0u);
  ASSERT_EQ(DslxExpTerminateCommunication(), 0u);
  EXPECT_EQ(DslxExpGetCamObj(), nullptr);
}

// The "partial" usbcamdrv has no readSetting slot. A failed idle therefore answers the idle's own
// status of 9 and not a battery read.
TEST_F(DeviceListsTest, FailedIdleWithoutASettingReadAnswersTheIdleStatus) {
  plugCamera(Driver::kUSB, 1, "One");
  start("partial");
  auto [status, count, list] = listUSB();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(DslxExpOpenPort(&list[0]), 0u);
  sim::reflex::failNext(Driver::kUSB, "cameraIdle", {9});
  EXPECT_EQ(DslxExpCameraIdle(0), 9u);
}

}  // namespace
}  // namespace camlink::testing
