/*
 * Checks text measurement and drawing on the fixture's port. It covers character and string widths
 * and how they grow with size and style, font metrics, where glyphs sit against the baseline,
 * antialiasing in the fore colour, MacRoman byte mapping and srcCopy text mode. It also checks
 * that text calls stop when the fonts are missing. `pascal` builds the strings passed to the
 * Pascal-string calls, and ink is found by scanning the buffer for non-white pixels.
 */
#include <cstring>

#include "Fonts.h"
#include "QuickDrawFixture.h"

namespace {

using qdtest::QuickDrawTest;

// Builds a length-prefixed string in one static buffer that every call reuses, so each result must
// be used before the next call.
const unsigned char* pascal(const char* text) {
  static unsigned char buffer[256];
  buffer[0] = static_cast<unsigned char>(std::strlen(text));
  std::memcpy(buffer + 1, text, buffer[0]);
  return buffer;
}

// Rows of the buffer holding any non-white pixel, as [first, last].
std::pair<int, int> inkRows(const qdtest::PixelBuffer& pixels) {
  // Both stay -1 when every pixel is white.
  int first = -1, last = -1;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (!(pixels.at(x, y) == qdtest::kWhitePixel)) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

TEST_F(QuickDrawTest, StringWidthIsTheSumOfItsCharacterWidths) {
  const char* text = "Camera 12";
  int sum = 0;
  for (const char* c = text; *c; ++c) sum += CharWidth(*c);
  EXPECT_EQ(StringWidth(pascal(text)), sum);
  // Bytes 7 and 8 of "Camera 12" are '1' and '2'.
  EXPECT_EQ(TextWidth(text, 7, 2), CharWidth('1') + CharWidth('2'));
  EXPECT_EQ(TextWidth(text, 0, 0), 0);
  EXPECT_GT(CharWidth('W'), CharWidth('i'));
}

TEST_F(QuickDrawTest, WidthsGrowWithSizeAndBold) {
  TextSize(12);
  int plain12 = StringWidth(pascal("Settings"));
  TextSize(24);
  int plain24 = StringWidth(pascal("Settings"));
  // Doubling the size doubles the width, within 4 pixels of rounding.
  EXPECT_NEAR(plain24, 2 * plain12, 4);
  TextSize(12);
  TextFace(bold);
  EXPECT_GT(StringWidth(pascal("Settings")), plain12);
  TextFace(normal);
  TextSize(0);
  EXPECT_EQ(StringWidth(pascal("Settings")), plain12) << "size 0 is the default 12";
}

TEST_F(QuickDrawTest, FontInfoMeasuresTheSize) {
  TextSize(12);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GE(info.ascent, 9);
  EXPECT_LE(info.ascent, 13);
  EXPECT_GE(info.descent, 2);
  EXPECT_LE(info.descent, 4);
  EXPECT_GE(info.leading, 0);
  EXPECT_GE(info.widMax, CharWidth('W'));
  TextSize(24);
  FontInfo large;
  GetFontInfo(&large);
  EXPECT_NEAR(large.ascent, 2 * info.ascent, 2);
}

TEST_F(QuickDrawTest, DrawStringSitsOnTheBaselineAndMovesThePen) {
  MoveTo(2, 30);
  DrawString(pascal("HIT"));
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 2 + StringWidth(pascal("HIT")));
  EXPECT_EQ(pen.v, 30);
  FontInfo info;
  GetFontInfo(&info);
  // The first inked row may lie no higher than 30 - ascent and no lower than 22. Rows 22 to 29
  // mean capitals span at least 8 rows above the baseline.
  auto [first, last] = inkRows(pixels);
  EXPECT_EQ(last, 29) << "capitals end on the row above the baseline";
  EXPECT_GE(first, 30 - info.ascent);
  EXPECT_LE(first, 22) << "capitals are most of the ascent high";
}

TEST_F(QuickDrawTest, DescendersGoBelowTheBaseline) {
  MoveTo(2, 30);
  DrawString(pascal("gyp"));
  FontInfo info;
  GetFontInfo(&info);
  auto [first, last] = inkRows(pixels);
  EXPECT_GT(last, 30);
  EXPECT_LE(last, 30 + info.descent);
  EXPECT_GT(first, 0);
}

TEST_F(QuickDrawTest, TextIsAntialiasedInTheForeColour) {
  RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  MoveTo(2, 30);
  DrawString(pascal("Os"));
  EXPECT_GT(count({0, 0, 255, 255}), 0) << "solid stems";
  int partial = 0;
  // On a white background, blending toward blue keeps b at 255 and lowers r, so an r strictly
  // between 0 and 255 marks a smoothed edge pixel.
  for (const auto& p : pixels.pixels())
    if (p.b == 255 && p.r > 0 && p.r < 255) ++partial;
  EXPECT_GT(partial, 0) << "smoothed edges";
}

TEST_F(QuickDrawTest, MacRomanBytesMapToTheirCharacters) {
  const unsigned char aUmlaut = 0x8A, bullet = 0xA5;
  EXPECT_GT(CharWidth(aUmlaut), 0);
  EXPECT_EQ(CharWidth(aUmlaut), CharWidth('a')) << "an a with its dots is as wide as an a";
  EXPECT_GT(CharWidth(bullet), 0);
  EXPECT_GT(CharWidth(checkMark), 0);
  EXPECT_EQ(CharWidth(0x01), 0) << "control characters draw nothing";
  MoveTo(2, 30);
  DrawChar(0x01);
  EXPECT_EQ(count(qdtest::kWhitePixel), kWidth * kHeight);
}

TEST_F(QuickDrawTest, SrcCopyTextErasesItsCells) {
  Rect all = qdtest::rect(0, 0, kWidth, kHeight);
  // The port is painted black first, so any white left after drawing can only come from the
  // background of the text cells.
  PaintRect(&all);
  TextMode(srcCopy);
  ForeColor(blackColor);
  MoveTo(2, 30);
  DrawString(pascal("ii"));
  EXPECT_GT(count(qdtest::kWhitePixel), 0) << "the cells' background is the back colour";
  EXPECT_TRUE(isBlack(1, 30)) << "outside the text nothing changed";
}

TEST(FontLoadingDeathTest, MissingFontStopsWithTheRemedy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With the threadsafe style the statement runs in a child process, so only the child sees the
  // missing font folder. The child must stop with a message containing fonts-dejavu-core.
  EXPECT_DEATH(
      {
        setenv("CAMLINK_FONT_DIR", "/nonexistent-font-folder", 1);
        qdtest::PixelBuffer pixels(8, 8);
        SetPort(platform::quickdraw::newPort(&pixels, nullptr));
        StringWidth(pascal("x"));
      },
      "fonts-dejavu-core");
}

}  // namespace
