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
#include <optional>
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

// What the host asks of a camera that the camera hears of, by kind: a class
// or vendor control request, the selection of its configuration, an
// endpoint's halt set or cleared, a write on bulk out, a read started on bulk
// in or on the interrupt pipe.
enum class HostStep : std::uint8_t { control, configuration, haltChange, bulkOut, bulkIn, interruptIn };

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

  // For tests: the camera leaves the bus at the host's step of `kind`
  // numbered `index` from now (0: the next one), as a cable pulled at that
  // point: a request or a write then goes unanswered, a read finds the
  // camera gone, a configuration or halt change is made and then the camera
  // leaves. Counting by kind keeps the point fixed whichever thread takes a
  // step. Set it before the host runs; one at a time.
  void unplugAtStep(HostStep kind, std::size_t index);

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
  // Whether the host's step of `kind` is the one to leave at; counts it.
  bool leavesAt(HostStep kind);
  HostStep stepOf(std::uint8_t endpoint) const;

  const std::uint8_t bulkInEndpoint_;
  std::mutex unplugStepLock_;
  struct UnplugStep {
    HostStep kind;
    std::size_t stepsBefore;
  };
  std::optional<UnplugStep> unplugStep_;
  // Reads start on several threads (bulk and interrupt): one watcher call at a time.
  std::mutex readWatcherLock_;
};

}  // namespace sim::common
