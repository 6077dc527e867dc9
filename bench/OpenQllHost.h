// The qll interface as a host binds it: camlink's bundle loaded by name (as
// camlink-host does), the sample compact camera plugged in with a card that
// holds one file of a given size at kQllFilePath, and the camera opened
// through qll, for the length of one benchmark.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "DownloadMeasure.h"
#include "QllLibrary.h"
#include "SampleCamera.h"
#include "platform/BundlePaths.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/MemoryCard.h"

namespace camlink::bench {

constexpr const char* kQllFilePath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

// The library started, the sample camera (with a card holding a file of
// `fileBytes` at kQllFilePath) plugged in and opened through qll.
class OpenHost {
 public:
  explicit OpenHost(std::size_t fileBytes) : camera_(sim::host::makeSampleCamera()) {
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    platform::cf::setBundleSearchPath({folder.parent_path() / "bundles"});
    platform::cf::setMainBundleDirectory(folder.parent_path() / "sim" / "reflex" / "hosts" / "standard");
    std::string error;
    if (!qll.bind(&error)) return;
    sim::compact::MemoryCard card("A:\\", fileBytes + (1 << 20));
    card.addFolder("DCIM\\100QUILL");
    card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", pattern(fileBytes));
    camera_->camera().insertCard(card);
    platform::usb::VirtualBus::instance().plug(camera_);
    if (qll.qllInitialCommunicate() != 0) return;
    SInt16 count = 1;
    qlPortDescrip port{};
    if (qll.qllGetPluggedDeviceList(nullptr, &count) != 0 || count != 1 ||
        qll.qllGetPluggedDeviceList(&port, &count) != 0) {
      return;
    }
    qll.qllOpenCameraComm(&port, nullptr, 0, &connH);
  }
  ~OpenHost() {
    if (connH != 0) qll.qllCloseCameraComm(connH);
    if (qll.qllTerminateCommunication) qll.qllTerminateCommunication();
    platform::usb::VirtualBus::instance().unplugAll();
  }
  bool ok() const { return connH != 0; }

  sim::host::QllLibrary qll;
  UInt32 connH = 0;

 private:
  std::shared_ptr<sim::compact::VirtualCompactCamera> camera_;
};

}  // namespace camlink::bench
