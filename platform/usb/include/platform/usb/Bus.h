// The bus interface: everything the platform's USB API needs from a USB host
// backend. The IOKit-shaped functions are written against this interface only
// and never know which backend runs. Today the one backend is the virtual bus
// (emulated devices, see VirtualDevice.h); a backend over a host USB library
// implements the same operations.
//
// Every operation may be called from any thread. Transfers block the calling
// thread until they end; their time-outs run on the platform clock, and a
// transfer of a task that MPTerminateTask asks to end stops at once with
// TransferStatus::aborted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/usb/Types.h"

namespace platform::usb {

// Names one appearance of a device on the bus: a device unplugged and plugged
// in again gets a new id. Ids are never reused within a process.
using DeviceId = std::uint64_t;

struct DeviceInfo {
  DeviceId id = 0;
  std::uint8_t busNumber = 0;
  std::uint8_t address = 0;      // USB address, 1 to 127
  std::uint32_t locationId = 0;  // bus number in the top byte, port below it
  DeviceDescriptor descriptor;
};

enum class TransferStatus : std::uint8_t {
  ok,
  stalled,        // the device answered STALL (or the endpoint is halted)
  timedOut,       // a time-out passed before the device answered
  aborted,        // abort() was called for the endpoint while the transfer ran
  notResponding,  // the device left the bus while the transfer ran
  noDevice,       // the device was not on the bus when the transfer started
  overrun,        // the device sent more than the host asked for
  badEndpoint,    // the device has no such endpoint, or it has the wrong direction
};

struct TransferResult {
  TransferStatus status = TransferStatus::ok;
  std::size_t bytes = 0;  // bytes moved; for a short IN transfer fewer than asked
};

// Time-outs of one transfer in milliseconds on the platform clock; 0 is none.
// A virtual device delivers its data in one piece, so the transfer ends at the
// earlier of the two.
struct Timeouts {
  std::uint32_t noDataMs = 0;
  std::uint32_t completionMs = 0;
};

// How often abort() has been called for an endpoint: taken before a transfer
// starts, it lets the transfer end as aborted by an abort() that came after
// the mark was taken but before the transfer itself began.
using AbortMark = std::uint64_t;

// Hears of arrivals and departures. Calls come on the thread that plugged or
// unplugged the device, one at a time and in the order of the events, with no
// bus lock held; a listener must not plug or unplug from inside them.
class BusListener {
 public:
  virtual void deviceArrived(const DeviceInfo& device) = 0;
  virtual void deviceLeft(DeviceId id) = 0;

 protected:
  ~BusListener() = default;
};

class Bus {
 public:
  virtual ~Bus() = default;

  // Installs `listener` (nullptr removes it) and at once reports every
  // present device to it as an arrival, in the order they arrived; later
  // events follow in order, so none is lost or told twice.
  virtual void listen(BusListener* listener) = 0;

  // A control transfer on endpoint 0. `data` is the data stage: wLength bytes
  // to send (host to device) or room for them (device to host).
  virtual TransferResult control(DeviceId device, const SetupPacket& setup, std::span<std::uint8_t> data,
                                 Timeouts timeouts) = 0;

  // A bulk or interrupt transfer on `endpoint` (kEndpointDirectionIn set for
  // IN): sends `data`, or reads at most data.size() bytes into it. With
  // `since`, the transfer counts as under way from the moment the mark was
  // taken: an abort() after the mark ends it, and so does the device leaving
  // (notResponding). Without, only what happens while the transfer runs.
  virtual TransferResult transfer(DeviceId device, std::uint8_t endpoint, std::span<std::uint8_t> data,
                                  Timeouts timeouts, std::optional<AbortMark> since) = 0;

  // Ends every transfer running on `endpoint` (0: control transfers), and
  // those started with an earlier mark, with TransferStatus::aborted.
  virtual void abort(DeviceId device, std::uint8_t endpoint) = 0;
  virtual AbortMark abortMark(DeviceId device, std::uint8_t endpoint) = 0;
};

// The backend in use.
Bus& activeBus();

}  // namespace platform::usb
