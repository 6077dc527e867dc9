// Fixture of the PTP link's end-to-end tests: the library started as it
// starts (InitAPI, with the PTP link installed), the emulated PTP camera's
// product put on the PTP list, the camera plugged in with the model a test
// chooses, and a session opened through the device watcher's PTP branch and
// OpenRemoteAPI_X. The session is closed and everything reset at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformTesting.h"
#include "platform/usb/VirtualDevice.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPPathTable.h"
#include "remote/RemoteAPI.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/VirtualPtpCamera.h"
#include "testing/CamlinkTesting.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "usb/USBRuntime.h"

namespace camlink::test {

class PTPCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    usePTPProducts({SInt16(model.productId)});
    InstallPTPEntries();
    ASSERT_EQ(Create_X(), noErr);
    ASSERT_EQ(InitAPI(), 0);
  }

  void TearDown() override {
    if (GetOpenFalg()) CloseRemoteAPI_X();
    FreeAPI();
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Plugs the camera of `model` (a test changes it first) and lets the
  // test put storages and objects on it before the session opens.
  sim::ptp::PtpCamera& plug() {
    device = std::make_shared<sim::ptp::VirtualPtpCamera>(model);
    EXPECT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
    return device->camera();
  }

  // Opens the session on the plugged camera: OpenRemoteAPI_X's status.
  SInt16 open() { return OpenRemoteAPI_X(model.productId); }

  // Plugs, adds card A with a DCIM folder, and opens.
  void openWithCard() {
    sim::ptp::PtpCamera& cam = plug();
    cam.addStorage(cardA());
    ASSERT_EQ(open(), 0);
  }

  static sim::ptp::StorageSpec cardA() { return sim::ptp::StorageSpec{}; }
  static sim::ptp::StorageSpec cardB() {
    sim::ptp::StorageSpec card;
    card.id = 0x00020001;
    card.label = "B";
    return card;
  }

  sim::ptp::PtpCamera& camera() { return device->camera(); }

  // The codes of the operations the camera took since `from`.
  std::vector<UInt16> operationsSince(size_t from) {
    std::vector<UInt16> codes;
    auto all = camera().transactions();
    for (size_t i = from; i < all.size(); ++i) codes.push_back(all[i].code);
    return codes;
  }

  // The table paths in table order, "" for an entry without a path.
  static std::vector<std::string> tablePaths() {
    std::vector<std::string> paths;
    const PTPFullPathToHandleNumBlock& table = gPTPFullPathToHandleNumBlock;
    for (UInt32 i = 0; i < table.TotalFileNum; ++i) {
      const UInt8* path = table.ptpFullPathToHandleBlockPtr[i].FullPathFileName;
      paths.emplace_back(reinterpret_cast<const char*>(path + 1), path[0]);
    }
    return paths;
  }

  sim::ptp::PtpCameraModel model;
  std::shared_ptr<sim::ptp::VirtualPtpCamera> device;
};

// Replaces (or adds) a property of a model, or drops one.
inline void PutProperty(sim::ptp::PtpCameraModel& model, sim::ptp::PropertyDesc desc) {
  std::erase_if(model.properties, [&](const sim::ptp::PropertyDesc& d) { return d.code == desc.code; });
  model.properties.push_back(std::move(desc));
}
inline void DropProperty(sim::ptp::PtpCameraModel& model, UInt16 code) {
  std::erase_if(model.properties, [code](const sim::ptp::PropertyDesc& d) { return d.code == code; });
}

// The camera's path of an object, as the host names it.
inline std::string CameraPath(sim::ptp::PtpCamera& cam, UInt32 handle) {
  std::string path;
  std::optional<sim::ptp::ObjectRecord> object = cam.object(handle);
  UInt32 storage = object ? object->storageId : 0;
  for (; object; object = object->parent ? cam.object(object->parent) : std::nullopt) path = "\\" + object->name + path;
  for (const sim::ptp::StorageSpec& card : cam.storages()) {
    if (card.id == storage) return card.label + ":" + path;
  }
  return path;
}

// The largest piece of an upload the camera takes.
inline void SetSendMaxSize(sim::ptp::PtpCameraModel& model, std::int64_t bytes) {
  for (sim::ptp::PropertyDesc& desc : model.properties) {
    if (desc.code == sim::ptp::kPropMaxReceiveBlock) desc.current = bytes;
  }
}

// Bytes 0..n-1 of a recognisable pattern.
inline std::vector<UInt8> Pattern(size_t n, UInt8 seed = 1) {
  std::vector<UInt8> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = UInt8(i * 7 + seed + i / 251);
  return bytes;
}

// A file of `size` pattern bytes, with a thumbnail of `thumbnailSize` bytes.
inline sim::ptp::FileSpec FileOf(size_t size, UInt8 seed = 1, size_t thumbnailSize = 0) {
  sim::ptp::FileSpec file;
  file.data = Pattern(size, seed);
  file.thumbnail = Pattern(thumbnailSize, 9);
  return file;
}

}  // namespace camlink::test
