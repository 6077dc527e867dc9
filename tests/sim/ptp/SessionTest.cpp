// Plugging in, the device descriptor, DeviceInfo and the session.
#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

using SessionTest = PtpTest;

// The descriptor checked is the one the listener saw last arrive, which is the camera the fixture
// plugged in. Endpoint addresses with the high bit set (0x81, 0x83) are IN endpoints and 0x02 is
// OUT, as USB defines it; the test pins both their order and the interrupt type of the third.
TEST_F(SessionTest, DescribesAStillImageInterfaceWithBulkAndInterruptEndpoints) {
  const platform::usb::DeviceDescriptor descriptor = listener.arrived().back().descriptor;
  EXPECT_EQ(descriptor.vendorId, kDefaultVendorId);
  EXPECT_EQ(descriptor.productId, kDefaultProductId);
  const platform::usb::InterfaceDescriptor& interface = descriptor.configurations.at(0).interfaces.at(0);
  EXPECT_EQ(interface.interfaceClass, 6);
  EXPECT_EQ(interface.interfaceSubClass, 1);
  EXPECT_EQ(interface.interfaceProtocol, 1);
  ASSERT_EQ(interface.endpoints.size(), 3u);
  EXPECT_EQ(interface.endpoints[0].address, 0x81);
  EXPECT_EQ(interface.endpoints[1].address, 0x02);
  EXPECT_EQ(interface.endpoints[2].address, 0x83);
  EXPECT_EQ(interface.endpoints[0].maxPacketSize, 64);
  EXPECT_EQ(interface.endpoints[2].type, platform::usb::TransferType::interrupt);
}

TEST_F(SessionTest, DeviceInfoListsOperationsEventsPropertiesAndStrings) {
  // DeviceInfo is asked for before any session is open, and the answer carries transaction ID 0.
  Exchange info = transact(0x1001);
  ASSERT_EQ(info.code(), 0x2001);
  EXPECT_EQ(info.transactionId(), 0u);
  ASSERT_TRUE(info.data);
  // The reader walks the dataset field by field. Fields the test doesn't check are still read, or
  // skipped, only so that the reader moves past them.
  platform::LittleEndianReader reader(*info.data);
  EXPECT_EQ(reader.u16(), 100);  // standard version
  reader.u32();
  reader.u16();
  // A string is a count byte followed by that many 16-bit characters, so its length in bytes is
  // twice the count.
  reader.skip(2 * std::size_t(reader.u8()));  // vendor extension description
  reader.u16();
  // Each array is a 32-bit count followed by that many 16-bit codes.
  auto array = [&reader] {
    std::vector<std::uint16_t> codes(reader.u32());
    for (std::uint16_t& code : codes) code = reader.u16();
    return codes;
  };
  std::vector<std::uint16_t> operations = array();
  std::vector<std::uint16_t> events = array();
  std::vector<std::uint16_t> properties = array();
  EXPECT_NE(std::find(operations.begin(), operations.end(), 0x9021), operations.end());
  EXPECT_NE(std::find(operations.begin(), operations.end(), 0x1014), operations.end());
  EXPECT_NE(std::find(events.begin(), events.end(), 0xC008), events.end());
  EXPECT_NE(std::find(properties.begin(), properties.end(), 0xD045), properties.end());
  // Two more arrays are read and dropped to reach the strings after them.
  array();
  array();
  std::uint8_t count = reader.u8();
  reader.skip(2 * count);  // manufacturer
  count = reader.u8();
  std::string model;
  // The count includes a terminating character, so `i + 1 < count` stops before it. Each 16-bit
  // unit is cut down to a char, so only a plain ASCII model name can compare equal.
  for (int i = 0; i + 1 < count; ++i) model.push_back(char(reader.u16()));
  EXPECT_EQ(model, kDefaultModelName);
  // ok() fails if any read above ran past the end of the data.
  EXPECT_TRUE(reader.ok());
}

TEST_F(SessionTest, OperationsBeforeOpenSessionAreRefused) {
  // Before openSession 0x1004 is refused. After it, a second open gets 0x201E and 0x1003 ends the
  // session, as sessionOpen() shows, after which 0x1004 is refused again.
  EXPECT_EQ(transact(0x1004).code(), 0x2003);
  openSession();
  EXPECT_EQ(transact(0x1004).code(), 0x2001);
  EXPECT_EQ(transact(0x1002, {1}).code(), 0x201E);
  EXPECT_EQ(transact(0x1003).code(), 0x2001);
  EXPECT_FALSE(camera().sessionOpen());
  EXPECT_EQ(transact(0x1004).code(), 0x2003);
}

TEST_F(SessionTest, ResponsesEchoTheCommandsTransactionId) {
  openSession();
  // The fixture puts this ID into the next command it sends.
  nextTransactionId = 0x1234;
  Exchange answer = transact(0x9003);
  EXPECT_EQ(answer.code(), 0x2001);
  EXPECT_EQ(answer.transactionId(), 0x1234u);
  // The camera logs two transactions, the one openSession sent and this one, and this one is
  // second.
  ASSERT_EQ(camera().transactions().size(), 2u);
  EXPECT_EQ(camera().transactions()[1].code, 0x9003);
}

TEST_F(SessionTest, UnknownOrUnlistedOperationsAreNotSupported) {
  openSession();
  EXPECT_EQ(transact(0x1025).code(), 0x2005);
  // TearDown unplugs the default camera before a model listing only three operations is plugged
  // in. 0x1004, which the default camera answered, now gets 0x2005 because this model doesn't list
  // it.
  PtpCameraModel model;
  model.operations = {0x1001, 0x1002, 0x1003};
  TearDown();
  plugCamera(model);
  openSession();
  EXPECT_EQ(transact(0x1004).code(), 0x2005);
}

TEST_F(SessionTest, MalformedCommandContainersStallBulkOut) {
  // Three bytes are fewer than any command container's header needs, so the camera stalls the
  // endpoint instead of answering.
  Bytes tooShort = {1, 2, 3};
  EXPECT_EQ(write(tooShort).status, TransferStatus::stalled);
}

}  // namespace
}  // namespace sim::ptp::testing
