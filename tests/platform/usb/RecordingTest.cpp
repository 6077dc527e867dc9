// The capture file: pcap with the usbmon link type, one submission and one
// completion record per transfer, little-endian throughout.
#include <unistd.h>

#include <cstdio>

#include "UsbTest.h"
#include "UsbmonCapture.h"
#include "platform/Clock.h"
#include "platform/usb/Recording.h"

namespace platform::usb::test {
namespace {

// Status of a submission record, written while its transfer is not finished yet; the completion
// record then carries the real outcome, 0 on success.
constexpr std::int32_t kInProgress = -115;

using testsupport::kFileHeaderBytes;
using testsupport::kUsbmonHeaderBytes;
using Record = testsupport::UsbmonRecord;

// Adds a per-test capture path to UsbTest; the file is read back whole by readFile and removed
// only after UsbTest's own teardown has run.
class RecordingTest : public UsbTest {
 protected:
  void TearDown() override {
    UsbTest::TearDown();
    std::remove(path_.c_str());
  }

  std::vector<std::uint8_t> readFile() const { return testsupport::readWholeFile(path_); }

  // One file per process and test: tests may run in parallel processes.
  const std::string path_ = ::testing::TempDir() + "usb-" + std::to_string(getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pcap";
};

TEST_F(RecordingTest, CaptureHoldsControlAndBulkTransfers) {
  // Set before recording starts, so every record below is stamped under manual time.
  clock::useManualTime();
  auto device = plug();
  IOUSBInterfaceInterface** interface = openInterface();
  // The bus number in the records is the top byte of this location ID, as checked against bus()
  // below.
  UInt32 location = 0;
  (*interface)->GetLocationID(interface, &location);
  io_service_t service = services(kIOUSBDeviceClassName).at(0);
  // The device number in the records must equal the registry's "USB Address" property of the
  // plugged device.
  CFTypeRef addressNumber = IORegistryEntryCreateCFProperty(service, CFSTR("USB Address"), nullptr, 0);
  SInt32 address = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(addressNumber), kCFNumberSInt32Type, &address);
  CFRelease(addressNumber);

  ASSERT_TRUE(startRecording(path_));
  UInt8 command[] = {0xA1, 0xB2, 0xC3};
  // Vendor OUT request 0x40, request 4, value 0x0010, index 0, 3 data bytes; the record's setup
  // packet is these fields little-endian: 40 04 10 00 00 00 03 00.
  IOUSBDevRequest request{0x40, 0x04, 0x0010, 0x0000, sizeof command, command, 0};
  ASSERT_EQ((*interface)->ControlRequest(interface, 0, &request), kIOReturnSuccess);
  ASSERT_TRUE(device->queueIn(kBulkIn, {1, 2, 3, 4, 5}));
  std::uint8_t reply[64];
  UInt32 size = sizeof reply;
  ASSERT_EQ((*interface)->ReadPipe(interface, kBulkPipe, reply, &size), kIOReturnSuccess);
  stopRecording();

  std::vector<std::uint8_t> file = readFile();
  Record header(file, 0);
  // File header: magic number, version 2.4, then the link type at offset 20.
  EXPECT_EQ(header.field(0, 4), 0xA1B2C3D4u);
  EXPECT_EQ(header.field(4, 2), 2u);
  EXPECT_EQ(header.field(6, 2), 4u);
  EXPECT_EQ(header.field(20, 4), 220u) << "usbmon, memory-mapped header";

  Record controlSubmit(file, kFileHeaderBytes);
  // An OUT control submission carries its data, so it captures the usbmon header plus the 3
  // command bytes.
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
  // Compares a time field of the record's pcap header with the one inside its usbmon header; both
  // stamp the same record.
  EXPECT_EQ(controlSubmit.field(0, 4), controlSubmit.field(32, 8)) << "both timestamps agree";

  // Each record gives the offset of the one after it, so records are walked in order starting at
  // the end of the file header.
  Record controlComplete(file, controlSubmit.next());
  EXPECT_EQ(controlComplete.kind(), 'C');
  // A completion shares its submission's id; for this OUT transfer it repeats the length but
  // carries no data bytes.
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
  // An IN submission asks for the whole 64-byte buffer and carries no data; its completion below
  // reports the 5 bytes actually read.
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
  // A halted bulk IN endpoint makes the read stall; the second record in the file is that read's
  // completion.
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
  // After stop only the file header remains, though a transfer ran.
  EXPECT_EQ(readFile().size(), kFileHeaderBytes);
}

TEST_F(RecordingTest, UnwritablePathIsRefused) {
  // The folder does not exist, so the file cannot be created and recording does not start.
  EXPECT_FALSE(startRecording(::testing::TempDir() + "no-such-directory/usb.pcap"));
}

}  // namespace
}  // namespace platform::usb::test
