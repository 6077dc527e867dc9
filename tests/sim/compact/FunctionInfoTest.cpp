// The function information record (832 bytes after the reply head) and the
// checks a model must pass to be put on the wire.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using FunctionInfoTest = CameraTest;

constexpr std::size_t kRecord = 64 + 20;  // where the record starts in the reply

std::uint16_t get16(const Bytes& in, std::size_t offset) {
  return std::uint16_t(in.at(offset) | in.at(offset + 1) << 8);
}

std::string field(const Bytes& in, std::size_t offset, std::size_t size) {
  std::string out(in.begin() + std::ptrdiff_t(offset), in.begin() + std::ptrdiff_t(offset + size));
  return out.substr(0, out.find('\0'));
}

TEST_F(FunctionInfoTest, RecordHoldsModelSizesFrameAndBothMaps) {
  Bytes reply = exchange(commandFrame(0x1200001F));
  ASSERT_EQ(reply.size(), 916u);
  EXPECT_EQ(status(reply), 0u);
  EXPECT_EQ(get16(reply, kRecord + 0), 832);
  EXPECT_EQ(get32(reply, kRecord + 2), 0x01000001u);
  EXPECT_EQ(field(reply, kRecord + 6, 32), "Test Compact 10");
  // Image sizes: count, then 16 items of name[20], height, width, format.
  EXPECT_EQ(get32(reply, kRecord + 38), 3u);
  EXPECT_EQ(field(reply, kRecord + 42, 20), "Large");
  EXPECT_EQ(get32(reply, kRecord + 62), 1536u);
  EXPECT_EQ(get32(reply, kRecord + 66), 2048u);
  EXPECT_EQ(get32(reply, kRecord + 70), 1u);
  EXPECT_EQ(field(reply, kRecord + 42 + 3 * 32, 20), "");
  // Thumbnail frame: bottom, left, right, top.
  EXPECT_EQ(get32(reply, kRecord + 554), 120u);
  EXPECT_EQ(get32(reply, kRecord + 562), 160u);
  // Event map: 20 items, none supported.
  EXPECT_EQ(get16(reply, kRecord + 570), 20);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(get32(reply, kRecord + 572 + 4 * i), 0u);
  // Function map: 44 items; supported ones carry bit 31, flags and value.
  EXPECT_EQ(get16(reply, kRecord + 652), 44);
  for (std::size_t i = 0; i < 44; ++i) {
    std::uint32_t expected = i == 0    ? 0xC0010000u  // reads of 64 KiB blocks, can cancel
                             : i == 1  ? 0x80010000u  // writes of 64 KiB blocks
                             : i == 8  ? 0x80000000u  // drive space, in bytes
                             : i == 28 ? 0x80000000u  // leaving playback mode
                                       : 0u;
    EXPECT_EQ(get32(reply, kRecord + 654 + 4 * i), expected) << "entry " << i;
  }
  EXPECT_EQ(get16(reply, kRecord + 830), 0);
}

TEST_F(FunctionInfoTest, EntryFlagsAndValueShareTheWordAsTheHostReadsIt) {
  CameraModel model = testModel();
  model.functions = {{kFunctionDriveSpace, 0, kFlagSizesInKilobytes},
                     {kFunctionDriveSizesInKilobytes, 0, 0},
                     {kFunctionReadFileBlocks, 0xFFFFFFFF, 0}};
  model.events = {{19, 5, 0}};
  RecordingLink otherLink;
  CompactCamera other(model, otherLink);
  other.control(commandRequest(80), commandFrame(0x1200001F));
  Bytes reply = otherLink.take(0x81).at(0).data;
  EXPECT_EQ(get32(reply, kRecord + 654 + 4 * 8), 0xA0000000u);
  EXPECT_EQ(get32(reply, kRecord + 654 + 4 * 42), 0x80000000u);
  EXPECT_EQ(get32(reply, kRecord + 654 + 4 * 0), 0xBFFFFFFFu);  // the value keeps to the low 30 bits
  EXPECT_EQ(get32(reply, kRecord + 572 + 4 * 19), 0x80000005u);
}

TEST(CameraModelTest, ModelsThatDoNotFitTheWireAreRejected) {
  struct Case {
    const char* what;
    void (*spoil)(CameraModel&);
  } cases[] = {
      {"model name of 33 characters", [](CameraModel& m) { m.modelName = std::string(33, 'M'); }},
      {"function index 44",
       [](CameraModel& m) {
         m.functions.push_back({44, 0, 0});
       }},
      {"event index 20",
       [](CameraModel& m) {
         m.events.push_back({20, 0, 0});
       }},
      {"17 image sizes", [](CameraModel& m) { m.imageSizes.resize(17); }},
      {"image size name of 20 characters", [](CameraModel& m) { m.imageSizes[0].name = std::string(20, 'n'); }},
      {"wake-up answer that is no ready answer", [](CameraModel& m) { m.wakeUpAnswer = 'E'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraModel model = testModel();
    c.spoil(model);
    RecordingLink link;
    EXPECT_THROW(CompactCamera(model, link), std::invalid_argument);
  }
}

}  // namespace
}  // namespace sim::compact::testing
