// What the emulated cameras share on the virtual bus: a device with one
// configuration and one interface whose endpoints are bulk in, bulk out and
// interrupt in, in that order (the host's pipes 1, 2 and 3), and a
// CameraLink that carries out a camera engine's decisions with the bus
// helpers of platform::usb::VirtualDevice.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/usb/VirtualDevice.h"
#include "sim/common/CameraEngine.h"
#include "sim/common/CameraLink.h"

namespace sim::common {

// The identity and the one interface of a camera on the bus.
struct CameraDeviceShape {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string product;  // the registry's "USB Product Name"
  std::string manufacturer;
  std::uint8_t interfaceClass = 0xFF;  // vendor specific
  std::uint8_t interfaceSubClass = 0;
  std::uint8_t interfaceProtocol = 0;
  std::uint8_t bulkInEndpoint = 0x81;
  std::uint8_t bulkOutEndpoint = 0x02;
  std::uint8_t interruptInEndpoint = 0x83;
  std::uint16_t bulkMaxPacketBytes = 64;
  std::uint16_t interruptMaxPacketBytes = 64;
  std::uint8_t interruptIntervalMilliseconds = 16;
};

platform::usb::DeviceDescriptor describeCameraDevice(const CameraDeviceShape& shape);

// A camera device of that shape: it forwards the bus's calls to its engine,
// which sends through busLink(). A derived adapter owns the engine and
// attaches it in its constructor.
class BusCamera : public platform::usb::VirtualDevice {
 public:
  explicit BusCamera(const CameraDeviceShape& shape);

  const platform::usb::DeviceDescriptor& descriptor() const override { return descriptor_; }
  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData) override;
  platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) override;
  void unplugged() override;
  void readStarted(std::uint8_t endpoint, std::size_t length) override;
  void transfersAborted(std::uint8_t endpoint) override;
  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override;
  void configurationSelected(std::uint8_t value) override;

  // For tests: the camera leaves the bus as the host next selects its
  // configuration, a step of every open: a cable pulled while it opens.
  void unplugAtConfiguration() { unplugAtConfiguration_ = true; }

  // For tests: `watcher` runs as each of the host's reads starts (bulk-in
  // and interrupt, on the thread that starts it, one call at a time),
  // before the camera hears of it, so a test acts at a known point of an
  // exchange (the host waits for the answer it reads). Set it before the
  // host runs.
  void watchReads(std::function<void()> watcher) { readWatcher_ = std::move(watcher); }

 protected:
  CameraLink& busLink() { return link_; }
  void attach(CameraEngine& engine) { engine_ = &engine; }

 private:
  class BusLink final : public CameraLink {
   public:
    explicit BusLink(BusCamera& device) : device_(device) {}
    void queueIn(std::uint8_t endpoint, platform::usb::InBytes data, platform::clock::Nanoseconds delay) override;
    void clearIn(std::uint8_t endpoint) override;
    void haltEndpoint(std::uint8_t endpoint) override;
    void unplugSelf() override;

   private:
    BusCamera& device_;
  };

  const platform::usb::DeviceDescriptor descriptor_;
  BusLink link_;
  CameraEngine* engine_ = nullptr;
  std::function<void()> readWatcher_;
  std::atomic<bool> unplugAtConfiguration_{false};
  // Reads start on several threads (bulk and interrupt): one watcher call at a time.
  std::mutex readWatcherLock_;
};

}  // namespace sim::common
