// The qll interface as a host binds it: camlink's bundle loaded by name (as
// camlink-host does), a camera plugged in with a card that holds one file of
// a given size, and the camera opened through qll, for the length of one
// benchmark.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "DownloadMeasure.h"
#include "QllLibrary.h"
#include "SampleCamera.h"
#include "WorldResources.h"
#include "platform/BundlePaths.h"
#include "platform/ProgramFile.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/MemoryCard.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace camlink::bench {

constexpr const char* kQllFilePath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr const char* kQllPtpFilePath = "A:\\DCIM\\100XXXXX\\IMG_0001.JPG";

enum class QllCamera { compact, ptp };

// The library started, a camera (the sample compact camera, or the emulated
// PTP camera) whose card holds a file of `fileBytes` at kQllFilePath (compact)
// or kQllPtpFilePath (PTP) plugged in, and opened through qll.
class OpenHost {
 public:
  explicit OpenHost(std::size_t fileBytes, QllCamera kind = QllCamera::compact)
      : world(sim::host::worldResourcesBeside(buildFolder())) {
    platform::cf::setBundleSearchPath({buildFolder() / "bundles"});
    platform::cf::setMainBundleDirectory(buildFolder() / "sim" / "reflex" / "hosts" / "standard");
    std::string error;
    if (!qll.bind(&error)) return;
    platform::usb::VirtualBus::instance().plug(kind == QllCamera::ptp ? ptpCamera(fileBytes) : compactCamera(fileBytes));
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

  // The emulated world's resource file (the PTP camera's product), open as
  // camlink-host opens it.
  sim::host::WorldResources world;
  sim::host::QllLibrary qll;
  UInt32 connH = 0;

 private:
  // The build's folder, where camlink-host lies: the benchmark's parent.
  static std::filesystem::path buildFolder() {
    return platform::programFile().parent_path().parent_path();
  }
  static std::shared_ptr<platform::usb::VirtualDevice> compactCamera(std::size_t fileBytes) {
    auto camera = sim::host::makeSampleCamera();
    sim::compact::MemoryCard card("A:\\", fileBytes + (1 << 20));
    card.addFolder("DCIM\\100QUILL");
    card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", pattern(fileBytes));
    camera->camera().insertCard(card);
    return camera;
  }
  static std::shared_ptr<platform::usb::VirtualDevice> ptpCamera(std::size_t fileBytes) {
    auto camera = std::make_shared<sim::ptp::VirtualPtpCamera>();
    camera->camera().setRecording(false);
    camera->camera().addStorage(sim::ptp::StorageSpec{});
    sim::ptp::FileSpec file;
    file.data = pattern(fileBytes);
    camera->camera().addFile(sim::ptp::StorageSpec{}.id, "DCIM\\100XXXXX\\IMG_0001.JPG", std::move(file));
    return camera;
  }
};

}  // namespace camlink::bench
