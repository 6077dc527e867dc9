/*
 * Runs every host transfer through the active bus and, when the usbmon recorder is on, writes a
 * submission record before the bus call and a completion record after it. controlTransfer and
 * pipeTransfer fill a UsbmonEvent with the bus, device address, endpoint and transfer type, then
 * pass it with the data span to recorded. The bus call itself is the lambda that recorded runs.
 */
#include "HostTransfers.h"

#include <algorithm>
#include <cerrno>

#include "UsbmonRecorder.h"

namespace platform::usb {

namespace {

// The Linux status codes that usbmon captures carry for each outcome.
std::int32_t usbmonStatus(TransferStatus status) {
  // Maps each outcome to the negative errno that usbmon capture readers expect.
  switch (status) {
    case TransferStatus::ok:
      return 0;
    case TransferStatus::stalled:
      return -EPIPE;
    case TransferStatus::timedOut:
      return -ETIMEDOUT;
    case TransferStatus::aborted:
      return -ENOENT;
    case TransferStatus::notResponding:
      return -ESHUTDOWN;
    case TransferStatus::noDevice:
      return -ENODEV;
    case TransferStatus::overrun:
      return -EOVERFLOW;
    case TransferStatus::badEndpoint:
      return -EINVAL;
  }
  // Reached only by a value outside the listed enumerators.
  return -EINVAL;
}

// Records the submission before `run` and the completion after it, when a
// recording is on.
template <class Run>
TransferResult recorded(UsbmonEvent event, std::span<const std::uint8_t> data, Run run) {
  UsbmonRecorder& recorder = UsbmonRecorder::instance();
  // With no recording, the transfer takes no id and writes no record.
  if (!recorder.recording()) return run();
  bool in = (event.endpoint & kEndpointDirectionIn) != 0;
  event.id = recorder.nextId();
  event.status = -EINPROGRESS;
  event.length = std::uint32_t(data.size());
  // A submission carries OUT data only, because IN data does not exist until the device answers.
  event.data = in ? std::span<const std::uint8_t>() : data;
  recorder.record(event);

  TransferResult result = run();
  event.kind = UsbmonEvent::kCompletion;
  // The setup packet belongs to the submission record only.
  event.setup.reset();
  event.status = usbmonStatus(result.status);
  event.length = std::uint32_t(result.bytes);
  // An IN completion records just the bytes moved: with a 64-byte buffer and 18 bytes returned, 18
  // bytes go into the record.
  event.data = in ? data.first(result.bytes) : std::span<const std::uint8_t>();
  recorder.record(event);
  return result;
}

}  // namespace

TransferResult controlTransfer(const DeviceInfo& device, const SetupPacket& setup, std::span<std::uint8_t> data,
                               Timeouts timeouts) {
  // A 256-byte buffer with wLength 18 becomes an 18-byte span, so the recorded length and the bus
  // see the same stage.
  data = data.first(std::min<std::size_t>(data.size(), setup.wLength));
  UsbmonEvent event;
  event.transferType = TransferType::control;
  // Control transfers use endpoint 0, so the direction comes from bmRequestType.
  event.endpoint = setup.isDeviceToHost() ? kEndpointDirectionIn : 0;
  event.device = device.address;
  event.bus = device.busNumber;
  event.setup = setup;
  return recorded(event, data, [&] { return activeBus().control(device.id, setup, data, timeouts); });
}

TransferResult pipeTransfer(const DeviceInfo& device, const EndpointDescriptor& endpoint, std::span<std::uint8_t> data,
                            Timeouts timeouts, std::optional<AbortMark> since) {
  UsbmonEvent event;
  event.transferType = endpoint.type;
  event.endpoint = endpoint.address;
  event.device = device.address;
  event.bus = device.busNumber;
  // Only interrupt endpoints record a polling interval; every other type records 0.
  event.interval = endpoint.type == TransferType::interrupt ? endpoint.interval : 0;
  return recorded(event, data,
                  [&] { return activeBus().transfer(device.id, endpoint.address, data, timeouts, since); });
}

}  // namespace platform::usb
