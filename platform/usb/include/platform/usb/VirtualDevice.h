// The device side of the virtual USB bus: what an emulated device implements
// and how it is plugged in and out.
//
// A device describes itself with a DeviceDescriptor (one or more
// configurations, their interfaces and endpoints). The bus answers the
// standard requests itself (descriptors, configuration, endpoint halt) and
// hands the device everything else:
//   - class and vendor control requests on endpoint 0 (`control`),
//   - data the host writes to a bulk or interrupt OUT endpoint (`dataOut`).
// IN data goes the other way: the device queues whole transfers on its IN
// endpoints with `queueIn`, from any thread, whenever it likes. A host read of
// N bytes takes up to N bytes of the oldest queued transfer; fewer is a short
// transfer. What the host did not take stays queued for its next read when N
// is a whole number of packets; otherwise the read reports an overrun and the
// rest of that transfer is lost.
//
// A device arrives configured in its first configuration.
//
// Threads: `control`, `dataOut` and the notifications of what the host did run
// on the host's thread that did it, with no bus lock held, possibly on several
// threads at once. A device guards its own state. From inside them a device
// may call any of its protected helpers, unplugSelf included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Clock.h"
#include "platform/usb/InBytes.h"
#include "platform/usb/Types.h"

namespace platform::usb {

class DeviceLink;

// How a device answers a transfer.
enum class Response : std::uint8_t {
  ack,       // accepted / data follows
  stall,     // the request or the endpoint is refused (a STALL handshake)
  noAnswer,  // never answers: the host waits out its time-out (or an abort/unplug)
};

struct Reply {
  Response response = Response::ack;
  // The answer is given this long after the request began, on the platform
  // clock: manual time in tests must pass it before the host sees the answer.
  clock::Nanoseconds delay = 0;
  // IN data stage of a control request; at most wLength bytes reach the host.
  std::vector<std::uint8_t> data;
};

class VirtualDevice {
 public:
  VirtualDevice();
  virtual ~VirtualDevice();
  VirtualDevice(const VirtualDevice&) = delete;
  VirtualDevice& operator=(const VirtualDevice&) = delete;

  // Read when the device is plugged in; must not change while it is plugged.
  virtual const DeviceDescriptor& descriptor() const = 0;

  // A class or vendor request on endpoint 0. `outData` is the host's data
  // stage (empty for IN requests), valid during the call only.
  virtual Reply control(const SetupPacket& setup, std::span<const std::uint8_t> outData) = 0;

  // Data the host wrote to OUT endpoint `endpoint`, valid during the call
  // only. `Reply::data` is ignored; a stall halts the endpoint until the host
  // clears the halt.
  virtual Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) = 0;

  // Notifications of what the bus did for the host; by default nothing.
  virtual void configurationSelected(std::uint8_t /*value*/) {}
  virtual void endpointHaltChanged(std::uint8_t /*endpoint*/, bool /*halted*/) {}
  // The host started a read of `length` bytes on IN endpoint `endpoint`; told
  // before the read can take anything.
  virtual void readStarted(std::uint8_t /*endpoint*/, std::size_t /*length*/) {}
  // The host aborted the transfers of `endpoint` (0: the control pipe).
  virtual void transfersAborted(std::uint8_t /*endpoint*/) {}
  // The device left the bus (it unplugged itself or was unplugged).
  virtual void unplugged() {}

  bool isPlugged() const;

 protected:
  // Queues one IN transfer on `endpoint`, visible to the host after `delay`
  // on the platform clock. An empty transfer is a zero-length packet. The bus
  // copies nothing when queueing: the bytes are copied once, into the host's
  // buffer, as the host reads them.
  // False (and nothing queued) when the device is not plugged or has no such
  // IN endpoint.
  bool queueIn(std::uint8_t endpoint, InBytes data, clock::Nanoseconds delay = 0);
  // Drops every IN transfer still queued on `endpoint`.
  void clearIn(std::uint8_t endpoint);
  // Halts `endpoint`: its transfers stall until the host clears the halt.
  void haltEndpoint(std::uint8_t endpoint);
  // Leaves the bus, as a cable pulled out: every transfer in flight ends as
  // not responding, later ones find no device, and the host is told the
  // device went.
  void unplugSelf();

 private:
  friend class VirtualBus;
  // Where the device sits on the bus while it is plugged; made with the device.
  std::shared_ptr<DeviceLink> link_;
};

// The one virtual bus of the process. Devices come and go at any moment, from
// any thread; the host side sees them through the platform's USB API.
class VirtualBus {
 public:
  static VirtualBus& instance();

  // Plugs `device` in at the first free port (or at `port`, 1 to
  // kPortCount, when that port is free) and gives it the next free USB address.
  // Returns the device's location ID (bus number in the top byte, port in the
  // next four bits), or 0 when the device is already plugged, its descriptor is
  // unsound (no configuration, an endpoint number of 0, reserved address bits,
  // a packet size of 0, an address twice in an interface, more than 255
  // configurations or interfaces), or the port is not free. The bus shares
  // ownership until the device is unplugged.
  std::uint32_t plug(std::shared_ptr<VirtualDevice> device, unsigned port = 0);
  // Unplugs `device`; false when it was not plugged.
  bool unplug(VirtualDevice& device);
  // Unplugs every device.
  void unplugAll();
  // Devices plugged in now.
  std::size_t pluggedCount() const;

  static constexpr unsigned kPortCount = 15;

 private:
  VirtualBus() = default;
};

}  // namespace platform::usb
