// The older tone-curve file: four s32 points per channel behind format word
// 1, big-endian; short files, other formats and values outside 0...65535
// are refused; a value goes to the graph shifted right by 4 and to the
// camera as it is.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/ByteOrder.h"
#include "setui/older/ToneCurveFile.h"

namespace setuitest::oldertonecurvefile {
namespace {

using setui::older::CameraValue;
using setui::older::ChannelPoints;
using setui::older::GraphValue;
using setui::older::kToneCurveFileSize;
using setui::older::ReadToneCurveFile;

// A file of `format` whose channel c holds the point (1000 c + 10 p,
// 60000 - 1000 c - 10 p) at p, then `extra` bytes.
std::vector<UInt8> File(UInt32 format, std::size_t extra = 0) {
  std::vector<UInt8> bytes(kToneCurveFileSize + extra, 0xEE);
  platform::BigEndianWriter out(bytes);
  out.u32(format);
  for (SInt32 c = 0; c < 3; ++c) {
    for (SInt32 p = 0; p < 4; ++p) {
      out.i32(1000 * c + 10 * p);
      out.i32(60000 - 1000 * c - 10 * p);
    }
  }
  EXPECT_TRUE(out.ok());
  return bytes;
}

// The file with its value `index` (0 the first x) replaced by `value`.
std::vector<UInt8> WithValue(std::vector<UInt8> bytes, std::size_t index, SInt32 value) {
  platform::BigEndianWriter out(std::span<UInt8>(bytes).subspan(4 + 4 * index, 4));
  out.i32(value);
  return bytes;
}

TEST(OlderToneCurveFileTest, TheThreeChannelsAreReadInHostOrder) {
  for (std::size_t extra : {std::size_t(0), std::size_t(28)}) {
    SCOPED_TRACE(extra);
    auto file = ReadToneCurveFile(File(1, extra));
    ASSERT_TRUE(file.has_value());
    const setui::older::FileChannel* channels[] = {&file->red, &file->green, &file->blue};
    for (SInt32 c = 0; c < 3; ++c) {
      for (SInt32 p = 0; p < 4; ++p) {
        EXPECT_EQ((*channels[c])[p][0], 1000 * c + 10 * p);
        EXPECT_EQ((*channels[c])[p][1], 60000 - 1000 * c - 10 * p);
      }
    }
  }
}

TEST(OlderToneCurveFileTest, ShortFilesAndOtherFormatsAreRefused) {
  std::vector<UInt8> shortFile = File(1);
  shortFile.resize(kToneCurveFileSize - 1);
  const struct {
    const char* what;
    std::vector<UInt8> bytes;
  } cases[] = {
      {"99 bytes of format 1", shortFile},
      {"the newer format word 2", File(2)},
      {"format word 0", File(0)},
      {"empty", {}},
      {"a value of 65536", WithValue(File(1), 3, 65536)},
      {"a value of -1", WithValue(File(1), 23, -1)},
      {"a value of -16", WithValue(File(1), 0, -16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadToneCurveFile(c.bytes).has_value());
  }
}

TEST(OlderToneCurveFileTest, ValuesGoToTheGraphShiftedAndToTheCameraAsTheyAre) {
  const struct {
    SInt32 file;
    UInt16 graph, camera;
  } cases[] = {
      {0, 0, 0}, {15, 0, 15}, {16, 1, 16}, {4096, 256, 4096}, {65535, 4095, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(GraphValue(c.file), c.graph);
    EXPECT_EQ(CameraValue(c.file), c.camera);
  }
  setui::older::FileChannel channel = {{{16, 32}, {65535, 65520}, {0, 0}, {160, 320}}};
  camlink::tagDS_DEV_LUTPOINT graph = ChannelPoints(channel, GraphValue);
  EXPECT_EQ(graph.point[0][0], 1);
  EXPECT_EQ(graph.point[0][1], 2);
  EXPECT_EQ(graph.point[1][0], 4095);
  EXPECT_EQ(graph.point[1][1], 4095);
  EXPECT_EQ(graph.point[3][1], 20);
}

}  // namespace
}  // namespace setuitest::oldertonecurvefile
