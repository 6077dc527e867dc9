// Event containers checked before anything is read from them: a length below
// the header and the parameters its conversion reads, or beyond the bytes
// received, is skipped with -1; other container types and events the host
// never sees answer 0. None of these reach the host or the camera.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ByteOrder.h"
#include "platform/PlatformTesting.h"
#include "ptp/PTPEvents.h"
#include "testing/CamlinkTesting.h"

namespace camlink {
namespace {

std::vector<UInt8> Container(UInt32 length, UInt16 type, UInt16 code, std::vector<UInt32> params, size_t bytes) {
  std::vector<UInt8> out(bytes);
  platform::LittleEndianWriter w(out.data(), out.size());
  w.u32(length);
  w.u16(type);
  w.u16(code);
  w.u32(1);
  for (UInt32 p : params) w.u32(p);
  return out;
}

class EventContainersTest : public ::testing::Test {
 protected:
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }
};

TEST_F(EventContainersTest, ContainersThatDoNotHoldWhatTheyClaimAreSkipped) {
  struct Case {
    const char* what;
    UInt32 length;
    UInt16 code;
    std::vector<UInt32> params;
    size_t received;
    SInt32 expected;
  };
  const Case cases[] = {
      {"length below the header", 8, 0xC005, {}, 12, -1},
      {"length zero", 0, 0x4005, {}, 12, -1},
      {"fewer bytes received than claimed", 16, 0xC005, {0xA006}, 14, -1},
      {"fewer than the header received", 12, 0x4005, {}, 10, -1},
      {"release refused without its parameter", 12, 0xC005, {}, 16, -1},
      {"rotation without its parameter", 12, 0xC00D, {}, 12, -1},
      {"battery with one of its two parameters", 16, 0xC00A, {2}, 16, -1},
      {"full view object without its handle", 12, 0xC008, {}, 12, -1},
      {"thumbnail object without its handle", 12, 0xC009, {}, 12, -1},
      {"an event the host never sees", 16, 0x4002, {7}, 16, 0},
  };
  for (const Case& c : cases) {
    std::vector<UInt8> container = Container(c.length, 4, c.code, c.params, std::max<size_t>(c.received, 12));
    EXPECT_EQ(PTP_NotificationDataCk(container.data(), UInt32(c.received)), c.expected) << c.what;
  }
  EXPECT_EQ(gImageObjectDataBuf.dataCount, 0u);
  EXPECT_FALSE(gRC_Start);
}

TEST_F(EventContainersTest, OtherContainerTypesAndNoContainerAnswerZero) {
  std::vector<UInt8> response = Container(12, 3, 0x2001, {}, 12);
  EXPECT_EQ(PTP_NotificationDataCk(response.data(), 12), 0);
  EXPECT_EQ(PTP_NotificationDataCk(nullptr, 12), 0);
}

}  // namespace
}  // namespace camlink
