#include "UsbmonRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LittleEndianWriter.h"
#include "platform/Clock.h"
#include "platform/files/NamedPlaces.h"
#include "platform/usb/Recording.h"

namespace platform::usb {

namespace {

constexpr std::uint32_t kPcapMagic = 0xA1B2C3D4;  // microsecond timestamps
constexpr std::uint16_t kPcapVersionMajor = 2;
constexpr std::uint16_t kPcapVersionMinor = 4;
constexpr std::uint32_t kSnapLengthBytes = 0x40000;
constexpr std::uint32_t kLinkTypeUsbLinuxMmapped = 220;
constexpr std::uint32_t kUsbmonHeaderBytes = 64;
constexpr std::uint32_t kMaxCapturedDataBytes = kSnapLengthBytes - kUsbmonHeaderBytes;
constexpr std::uint64_t kNanosecondsPerMicrosecond = 1000;
// usbmon's flags: 0 when the setup packet / data follow, else a tag.
constexpr std::uint8_t kFlagPresent = 0;
constexpr std::uint8_t kSetupAbsent = '-';
constexpr std::uint8_t kDataInAwaited = '<';  // an IN submission: data comes with the completion
constexpr std::uint8_t kDataOutSent = '>';    // an OUT completion: data went with the submission
constexpr std::uint32_t kTransferFlagDirectionIn = 0x200;

// usbmon numbers transfer types differently from the descriptors.
std::uint8_t usbmonTransferType(TransferType type) {
  switch (type) {
    case TransferType::isochronous:
      return 0;
    case TransferType::interrupt:
      return 1;
    case TransferType::control:
      return 2;
    case TransferType::bulk:
      return 3;
  }
  return 3;
}

std::vector<std::uint8_t> fileHeader() {
  std::vector<std::uint8_t> bytes;
  LittleEndianWriter out(bytes);
  out.u32(kPcapMagic);
  out.u16(kPcapVersionMajor);
  out.u16(kPcapVersionMinor);
  out.u32(0);  // time zone offset
  out.u32(0);  // timestamp accuracy
  out.u32(kSnapLengthBytes);
  out.u32(kLinkTypeUsbLinuxMmapped);
  return bytes;
}

// The lowest descriptor a recording may take: 0, 1 and 2 are the standard
// streams, and a program's output must never land in the recording.
constexpr int kFirstFreeDescriptor = 3;

// Opens `path` for a recording, emptied, as a stream: a regular file at a
// place the person names, reached and written by the named rule. Null with
// the reason.
std::FILE* openRecordingFile(const std::string& path, std::string* reason) {
  int fd = platform::files::openNamedFileToWrite(path, reason);
  if (fd >= 0 && fd < kFirstFreeDescriptor) {
    int high = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
    ::close(fd);
    fd = high;
    if (fd < 0) *reason = std::strerror(errno);
  }
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file == nullptr && fd >= 0) {
    *reason = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

UsbmonRecorder& UsbmonRecorder::instance() {
  static UsbmonRecorder recorder;
  return recorder;
}

UsbmonRecorder::UsbmonRecorder() {
  const char* path = std::getenv(kRecordingPathVariable);
  std::string reason;
  if (path == nullptr || *path == '\0' || open(path, &reason)) return;
  // The recording is an aid: the program's run goes on without it.
  std::fprintf(stderr, "platform: %s=%s: cannot record the USB transfers there (%s); the run goes on unrecorded\n",
               kRecordingPathVariable, path, reason.c_str());
}

UsbmonRecorder::~UsbmonRecorder() { stop(); }

bool UsbmonRecorder::start(const std::string& path) {
  std::string reason;
  return open(path, &reason);
}

bool UsbmonRecorder::open(const std::string& path, std::string* reason) {
  std::lock_guard lock(mutex_);
  if (std::FILE* old = file_.exchange(nullptr)) std::fclose(old);
  std::FILE* file = openRecordingFile(path, reason);
  if (!file) return false;
  std::vector<std::uint8_t> header = fileHeader();
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size() || std::fflush(file) != 0) {
    *reason = std::strerror(errno);
    std::fclose(file);
    return false;
  }
  path_ = path;
  file_.store(file, std::memory_order_release);
  return true;
}

void UsbmonRecorder::stop() {
  std::lock_guard lock(mutex_);
  std::FILE* file = file_.exchange(nullptr);
  if (file && std::fclose(file) != 0) warnStopped(errno);
}

void UsbmonRecorder::warnStopped(int error) {
  std::fprintf(stderr, "platform: the USB recording %s could not be written (%s): it ends here, the run goes on\n",
               path_.c_str(), std::strerror(error));
}

void UsbmonRecorder::record(const UsbmonEvent& event) {
  clock::Nanoseconds now = clock::now();
  auto seconds = std::int64_t(now / clock::kNanosecondsPerSecond);
  auto microseconds = std::int32_t(now % clock::kNanosecondsPerSecond / kNanosecondsPerMicrosecond);
  std::span<const std::uint8_t> data =
      event.data.first(std::min<std::size_t>(event.data.size(), kMaxCapturedDataBytes));
  bool in = (event.endpoint & kEndpointDirectionIn) != 0;

  std::uint8_t dataFlag = kFlagPresent;
  if (data.empty()) {
    if (in && event.kind == UsbmonEvent::kSubmission) dataFlag = kDataInAwaited;
    if (!in && event.kind == UsbmonEvent::kCompletion) dataFlag = kDataOutSent;
  }

  std::vector<std::uint8_t> header;
  header.reserve(16 + kUsbmonHeaderBytes);
  LittleEndianWriter out(header);
  std::uint32_t captured = kUsbmonHeaderBytes + std::uint32_t(data.size());
  out.u32(std::uint32_t(seconds));
  out.u32(std::uint32_t(microseconds));
  out.u32(captured);
  out.u32(captured);

  out.u64(event.id);
  out.u8(std::uint8_t(event.kind));
  out.u8(usbmonTransferType(event.transferType));
  out.u8(event.endpoint);
  out.u8(event.device);
  out.u16(event.bus);
  out.u8(event.setup ? kFlagPresent : kSetupAbsent);
  out.u8(dataFlag);
  out.u64(std::uint64_t(seconds));
  out.u32(std::uint32_t(microseconds));
  out.u32(std::uint32_t(event.status));
  out.u32(event.length);
  out.u32(std::uint32_t(data.size()));
  if (event.setup) {
    out.u8(event.setup->bmRequestType);
    out.u8(event.setup->bRequest);
    out.u16(event.setup->wValue);
    out.u16(event.setup->wIndex);
    out.u16(event.setup->wLength);
  } else {
    out.u64(0);
  }
  out.u32(std::uint32_t(event.interval));
  out.u32(0);  // start frame
  out.u32(in ? kTransferFlagDirectionIn : 0);
  out.u32(0);  // isochronous descriptors

  std::lock_guard lock(mutex_);
  std::FILE* file = file_.load(std::memory_order_acquire);
  if (!file) return;
  if (std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
      (data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size())) {
    return;
  }
  // A full disk: said once, and the recording ends with the records before.
  int error = errno;
  file_.store(nullptr, std::memory_order_release);
  std::fclose(file);
  warnStopped(error);
}

bool startRecording(const std::string& path) { return UsbmonRecorder::instance().start(path); }

void stopRecording() { UsbmonRecorder::instance().stop(); }

}  // namespace platform::usb
