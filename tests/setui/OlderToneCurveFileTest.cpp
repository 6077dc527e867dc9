// The older tone-curve file: four s32 points per channel behind format word
// 1, big-endian; short files and other formats are refused; a value goes to
// the graph shifted right by 4 with its sign and to the camera as its low
// 16 bits.
#include <gtest/gtest.h>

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
// -1000 c - 10 p - 1) at p, then `extra` bytes.
std::vector<UInt8> File(UInt32 format, std::size_t extra = 0) {
  std::vector<UInt8> bytes(kToneCurveFileSize + extra, 0xEE);
  platform::BigEndianWriter out(bytes);
  out.u32(format);
  for (SInt32 c = 0; c < 3; ++c) {
    for (SInt32 p = 0; p < 4; ++p) {
      out.i32(1000 * c + 10 * p);
      out.i32(-1000 * c - 10 * p - 1);
    }
  }
  EXPECT_TRUE(out.ok());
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
        EXPECT_EQ((*channels[c])[p][1], -1000 * c - 10 * p - 1);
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadToneCurveFile(c.bytes).has_value());
  }
}

TEST(OlderToneCurveFileTest, ValuesGoToTheGraphShiftedAndToTheCameraCut) {
  const struct {
    SInt32 file;
    UInt16 graph, camera;
  } cases[] = {
      {0, 0, 0}, {65535, 4095, 65535}, {65536, 4096, 0}, {-16, 65535, 65520}, {4096, 256, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(GraphValue(c.file), c.graph);
    EXPECT_EQ(CameraValue(c.file), c.camera);
  }
  setui::older::FileChannel channel = {{{16, 32}, {65535, 65536}, {-16, 0}, {160, 320}}};
  camlink::tagDS_DEV_LUTPOINT graph = ChannelPoints(channel, GraphValue);
  EXPECT_EQ(graph.point[0][0], 1);
  EXPECT_EQ(graph.point[0][1], 2);
  EXPECT_EQ(graph.point[1][1], 4096);
  EXPECT_EQ(graph.point[2][0], 65535);
  EXPECT_EQ(graph.point[3][1], 20);
}

}  // namespace
}  // namespace setuitest::oldertonecurvefile
