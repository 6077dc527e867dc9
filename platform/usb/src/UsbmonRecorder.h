// Writes transfers to a pcap file with the Linux usbmon link type. The file is
// written little-endian, field by field, whatever the host's byte order.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/usb/Types.h"

namespace platform::usb {

// One record: a submission or a completion of a transfer.
struct UsbmonEvent {
  static constexpr char kSubmission = 'S';
  static constexpr char kCompletion = 'C';

  char kind = kSubmission;
  std::uint64_t id = 0;  // the same for a transfer's submission and completion
  TransferType transferType = TransferType::control;
  std::uint8_t endpoint = 0;  // with kEndpointDirectionIn for IN
  std::uint8_t device = 0;    // USB address
  std::uint16_t bus = 0;
  std::optional<SetupPacket> setup;  // submissions of control transfers
  std::int32_t status = 0;           // negative errno; -EINPROGRESS on submissions
  std::uint32_t length = 0;          // bytes asked for (submission) or moved (completion)
  std::span<const std::uint8_t> data;
  std::int32_t interval = 0;  // interrupt endpoints, in ms
};

class UsbmonRecorder {
 public:
  // The first use starts a recording at $PLATFORM_USB_PCAP when it is set.
  static UsbmonRecorder& instance();

  bool start(const std::string& path);
  void stop();
  bool recording() const { return file_.load(std::memory_order_acquire) != nullptr; }
  // A new transfer id.
  std::uint64_t nextId() { return nextId_.fetch_add(1, std::memory_order_relaxed); }
  void record(const UsbmonEvent& event);

  ~UsbmonRecorder();

 private:
  UsbmonRecorder();
  // start, with the reason when it fails.
  bool open(const std::string& path, std::string* reason);
  // Says on stderr that the recording ended with the system's `error`.
  void warnStopped(int error);

  std::mutex mutex_;  // serialises writes, start and stop
  std::atomic<std::FILE*> file_{nullptr};
  std::string path_;  // of the recording in progress
  std::atomic<std::uint64_t> nextId_{1};
};

}  // namespace platform::usb
