// The capture file: pcap with the usbmon link type, one submission and one
// completion record per transfer, little-endian throughout.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "UsbTest.h"
#include "platform/Clock.h"
#include "platform/usb/Recording.h"

namespace platform::usb::test {
namespace {

constexpr std::size_t kFileHeaderBytes = 24;
constexpr std::size_t kRecordHeaderBytes = 16;
constexpr std::size_t kUsbmonHeaderBytes = 64;
constexpr std::int32_t kInProgress = -115;

// One record of the file, read field by field at the offsets of the format.
class Record {
 public:
  Record(const std::vector<std::uint8_t>& file, std::size_t offset) : file_(file), offset_(offset) {}

  std::uint64_t field(std::size_t at, std::size_t width) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t(file_.at(offset_ + at + i)) << (8 * i);
    return value;
  }
  std::uint32_t capturedBytes() const { return std::uint32_t(field(8, 4)); }
  std::uint64_t id() const { return field(16, 8); }
  char kind() const { return char(field(24, 1)); }
  std::uint8_t transferType() const { return std::uint8_t(field(25, 1)); }
  std::uint8_t endpoint() const { return std::uint8_t(field(26, 1)); }
  std::uint8_t device() const { return std::uint8_t(field(27, 1)); }
  std::uint16_t bus() const { return std::uint16_t(field(28, 2)); }
  char setupFlag() const { return char(field(30, 1)); }
  char dataFlag() const { return char(field(31, 1)); }
  std::int32_t status() const { return std::int32_t(field(44, 4)); }
  std::uint32_t length() const { return std::uint32_t(field(48, 4)); }
  std::uint32_t dataBytes() const { return std::uint32_t(field(52, 4)); }
  std::vector<std::uint8_t> setup() const { return slice(56, 8); }
  std::uint32_t flags() const { return std::uint32_t(field(72, 4)); }
  std::vector<std::uint8_t> data() const { return slice(kRecordHeaderBytes + kUsbmonHeaderBytes, dataBytes()); }
  std::size_t next() const { return offset_ + kRecordHeaderBytes + capturedBytes(); }

 private:
  std::vector<std::uint8_t> slice(std::size_t at, std::size_t count) const {
    std::size_t start = offset_ + at;
    if (start + count > file_.size()) return {};
    return {file_.begin() + std::ptrdiff_t(start), file_.begin() + std::ptrdiff_t(start + count)};
  }

  const std::vector<std::uint8_t>& file_;
  std::size_t offset_;
};

class RecordingTest : public UsbTest {
 protected:
  void TearDown() override {
    UsbTest::TearDown();
    std::remove(path_.c_str());
  }

  std::vector<std::uint8_t> readFile() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // One file per process and test: tests may run in parallel processes.
  const std::string path_ = ::testing::TempDir() + "usb-" + std::to_string(getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pcap";
};

TEST_F(RecordingTest, CaptureHoldsControlAndBulkTransfers) {
  clock::useManualTime();
  auto device = plug();
  IOUSBInterfaceInterface** interface = openInterface();
  UInt32 location = 0;
  (*interface)->GetLocationID(interface, &location);
  io_service_t service = services(kIOUSBDeviceClassName).at(0);
  CFTypeRef addressNumber = IORegistryEntryCreateCFProperty(service, CFSTR("USB Address"), nullptr, 0);
  SInt32 address = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(addressNumber), kCFNumberSInt32Type, &address);
  CFRelease(addressNumber);

  ASSERT_TRUE(startRecording(path_));
  UInt8 command[] = {0xA1, 0xB2, 0xC3};
  IOUSBDevRequest request{0x40, 0x04, 0x0010, 0x0000, sizeof command, command, 0};
  ASSERT_EQ((*interface)->ControlRequest(interface, 0, &request), kIOReturnSuccess);
  ASSERT_TRUE(device->queueIn(kBulkIn, {1, 2, 3, 4, 5}));
  std::uint8_t reply[64];
  UInt32 size = sizeof reply;
  ASSERT_EQ((*interface)->ReadPipe(interface, kBulkPipe, reply, &size), kIOReturnSuccess);
  stopRecording();

  std::vector<std::uint8_t> file = readFile();
  Record header(file, 0);
  EXPECT_EQ(header.field(0, 4), 0xA1B2C3D4u);
  EXPECT_EQ(header.field(4, 2), 2u);
  EXPECT_EQ(header.field(6, 2), 4u);
  EXPECT_EQ(header.field(20, 4), 220u) << "usbmon, memory-mapped header";

  Record controlSubmit(file, kFileHeaderBytes);
  EXPECT_EQ(controlSubmit.capturedBytes(), kUsbmonHeaderBytes + sizeof command);
  EXPECT_EQ(controlSubmit.kind(), 'S');
  EXPECT_EQ(controlSubmit.transferType(), 2) << "control";
  EXPECT_EQ(controlSubmit.endpoint(), 0x00);
  EXPECT_EQ(controlSubmit.device(), address);
  EXPECT_EQ(controlSubmit.bus(), location >> 24);
  EXPECT_EQ(controlSubmit.setupFlag(), 0);
  EXPECT_EQ(controlSubmit.dataFlag(), 0);
  EXPECT_EQ(controlSubmit.status(), kInProgress);
  EXPECT_EQ(controlSubmit.length(), sizeof command);
  EXPECT_EQ(controlSubmit.setup(), (std::vector<std::uint8_t>{0x40, 0x04, 0x10, 0x00, 0x00, 0x00, 0x03, 0x00}));
  EXPECT_EQ(controlSubmit.data(), std::vector<std::uint8_t>(std::begin(command), std::end(command)));
  EXPECT_EQ(controlSubmit.field(0, 4), controlSubmit.field(32, 8)) << "both timestamps agree";

  Record controlComplete(file, controlSubmit.next());
  EXPECT_EQ(controlComplete.kind(), 'C');
  EXPECT_EQ(controlComplete.id(), controlSubmit.id());
  EXPECT_EQ(controlComplete.setupFlag(), '-');
  EXPECT_EQ(controlComplete.dataFlag(), '>');
  EXPECT_EQ(controlComplete.status(), 0);
  EXPECT_EQ(controlComplete.length(), sizeof command);
  EXPECT_EQ(controlComplete.dataBytes(), 0u);

  Record bulkSubmit(file, controlComplete.next());
  EXPECT_EQ(bulkSubmit.kind(), 'S');
  EXPECT_NE(bulkSubmit.id(), controlSubmit.id());
  EXPECT_EQ(bulkSubmit.transferType(), 3) << "bulk";
  EXPECT_EQ(bulkSubmit.endpoint(), kBulkIn);
  EXPECT_EQ(bulkSubmit.setupFlag(), '-');
  EXPECT_EQ(bulkSubmit.dataFlag(), '<');
  EXPECT_EQ(bulkSubmit.length(), sizeof reply);
  EXPECT_EQ(bulkSubmit.dataBytes(), 0u);
  EXPECT_EQ(bulkSubmit.flags(), 0x200u) << "direction in";

  Record bulkComplete(file, bulkSubmit.next());
  EXPECT_EQ(bulkComplete.kind(), 'C');
  EXPECT_EQ(bulkComplete.id(), bulkSubmit.id());
  EXPECT_EQ(bulkComplete.status(), 0);
  EXPECT_EQ(bulkComplete.length(), 5u);
  EXPECT_EQ(bulkComplete.data(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(bulkComplete.next(), file.size()) << "four records in all";
}

TEST_F(RecordingTest, FailedTransferRecordsItsStatus) {
  auto device = plug();
  IOUSBInterfaceInterface** interface = openInterface();
  device->haltEndpoint(kBulkIn);
  ASSERT_TRUE(startRecording(path_));
  std::uint8_t buffer[8];
  UInt32 size = sizeof buffer;
  EXPECT_EQ((*interface)->ReadPipe(interface, kBulkPipe, buffer, &size), kIOUSBPipeStalled);
  stopRecording();
  std::vector<std::uint8_t> file = readFile();
  Record complete(file, Record(file, kFileHeaderBytes).next());
  EXPECT_EQ(complete.kind(), 'C');
  EXPECT_EQ(complete.status(), -32) << "-EPIPE";
}

TEST_F(RecordingTest, NothingIsRecordedAfterStop) {
  auto device = plug();
  IOUSBInterfaceInterface** interface = openInterface();
  ASSERT_TRUE(startRecording(path_));
  stopRecording();
  ASSERT_TRUE(device->queueIn(kBulkIn, {1}));
  std::uint8_t buffer[8];
  UInt32 size = sizeof buffer;
  ASSERT_EQ((*interface)->ReadPipe(interface, kBulkPipe, buffer, &size), kIOReturnSuccess);
  EXPECT_EQ(readFile().size(), kFileHeaderBytes);
}

TEST_F(RecordingTest, UnwritablePathIsRefused) {
  EXPECT_FALSE(startRecording(::testing::TempDir() + "no-such-directory/usb.pcap"));
}

}  // namespace
}  // namespace platform::usb::test
