/*
 * Checks colour icons and icon families read from the system resources. GetCIcon loads a colour
 * icon that PlotCIcon scales into a rectangle. PlotIconID picks a family member by the rectangle's
 * size, aligns it, applies a transform, and returns resNotFound when the family is absent. The
 * fixture adds its test resources to the default set before each test and resets the platform
 * after it.
 */
#include "Icons.h"

#include "MacErrors.h"
#include "QuickDrawFixture.h"
#include "platform/resources/ResourceFiles.h"

namespace {

using platform::resources::Resource;
using qdtest::QuickDrawTest;
using qdtest::rect;
using qdtest::Rgba;

// An icon in the RGBA layout: width, height, then the pixels.
std::vector<UInt8> iconBytes(int width, int height, Rgba colour, Rgba corner) {
  // Width and height come first as two big-endian bytes each, so 32 is stored as 0, 32. The pixels
  // follow as r, g, b, a, and the first pixel takes `corner`.
  std::vector<UInt8> out = {UInt8(width >> 8), UInt8(width), UInt8(height >> 8), UInt8(height)};
  for (int i = 0; i < width * height; ++i) {
    Rgba p = i == 0 ? corner : colour;
    out.insert(out.end(), {p.r, p.g, p.b, p.a});
  }
  return out;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

class IconsTest : public QuickDrawTest {
 protected:
  void SetUp() override {
    std::vector<Resource> resources = platform::resources::defaultSystemResources();
    resources.push_back({FOUR_CHAR_CODE("cicn"), 128, "", iconBytes(4, 4, kRed, kClear)});
    // The header promises 4 x 4 pixels but only 3 bytes follow, which is too short for GetCIcon.
    resources.push_back({FOUR_CHAR_CODE("cicn"), 129, "", {0, 4, 0, 4, 1, 2, 3}});
    // Family 200 has a large red member and a small green one; family 201 has only the large red
    // member.
    resources.push_back({kLargeIconResourceType, 200, "", iconBytes(32, 32, kRed, kRed)});
    resources.push_back({kSmallIconResourceType, 200, "", iconBytes(16, 16, kGreen, kGreen)});
    resources.push_back({kLargeIconResourceType, 201, "", iconBytes(32, 32, kRed, kRed)});
    platform::resources::setSystemResources(resources);
  }
  void TearDown() override { platform::resetForTests(); }
};

// Scaling 4 x 4 into 8 x 8 doubles each pixel. The clear corner becomes 2 x 2 = 4 untouched
// pixels, which leaves 64 - 4 = 60 red.
TEST_F(IconsTest, ColourIconDrawsScaledWithItsTransparentPixelsLeftAlone) {
  CIconHandle icon = GetCIcon(128);
  ASSERT_NE(icon, nullptr);
  Rect r = rect(0, 0, 8, 8);
  PlotCIcon(&r, icon);
  EXPECT_EQ(count(kRed), 60) << "scaled twice: the clear 2 x 2 corner stays white";
  EXPECT_EQ(at(0, 0), qdtest::kWhitePixel);
  EXPECT_EQ(at(2, 2), kRed);
  DisposeCIcon(icon);
}

TEST_F(IconsTest, MissingOrShortColourIconIsNull) {
  EXPECT_EQ(GetCIcon(999), nullptr);
  EXPECT_EQ(GetCIcon(129), nullptr) << "4 x 4 pixels promised, 3 bytes given";
}

// A 16 x 16 rectangle draws the small green member's 256 pixels, and a 32 x 32 one draws the large
// red member's 1024 pixels.
TEST_F(IconsTest, PlotIconIDPicksTheMemberThatFits) {
  Rect small = rect(0, 0, 16, 16);
  EXPECT_EQ(PlotIconID(&small, kAlignNone, kTransformNone, 200), noErr);
  EXPECT_EQ(count(kGreen), 256);
  Rect large = rect(20, 0, 52, 32);
  EXPECT_EQ(PlotIconID(&large, kAlignNone, kTransformNone, 200), noErr);
  EXPECT_EQ(count(kRed), 1024);
}

TEST_F(IconsTest, PlotIconIDAlignsAndScalesDown) {
  // The 60 x 20 rectangle is only 20 high, so the 32 x 32 member shrinks to 20 x 20. Left
  // alignment then puts it at x 0 to 19.
  Rect wide = rect(0, 0, 60, 20);
  EXPECT_EQ(PlotIconID(&wide, kAlignLeft, kTransformNone, 201), noErr);
  EXPECT_EQ(count(kRed), 400) << "the large member, scaled to 20 x 20";
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(20, 0), qdtest::kWhitePixel);
}

TEST_F(IconsTest, TransformsFadeAndDarken) {
  Rect r = rect(0, 0, 32, 32);
  EXPECT_EQ(PlotIconID(&r, kAlignNone, kTransformDisabled, 201), noErr);
  Rgba faded = at(5, 5);
  EXPECT_EQ(faded.r, 255);
  EXPECT_GT(faded.g, 100) << "half way to white";
  EXPECT_LT(faded.g, 155);
  EXPECT_EQ(PlotIconID(&r, kAlignNone, kTransformSelected, 201), noErr);
  // The second plot covers the same rectangle, so the darkened red replaces the faded one.
  EXPECT_EQ(at(5, 5), (Rgba{153, 0, 0, 255}));
}

TEST_F(IconsTest, PlotIconIDWithoutTheSuiteIsResNotFound) {
  Rect r = rect(0, 0, 32, 32);
  EXPECT_EQ(PlotIconID(&r, kAlignNone, kTransformNone, 555), resNotFound);
  EXPECT_EQ(count(qdtest::kWhitePixel), kWidth * kHeight);
}

}  // namespace
