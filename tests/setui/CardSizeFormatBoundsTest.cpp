// A card-size format from a resource may ask for any field width or
// precision; snprintf would build the whole text before cutting it to the
// 255 bytes shown, gigabytes for a precision of 2^31. Width and precision
// are taken up to 32; a format asking for more is shown as "%.1f" is.
#include <gtest/gtest.h>

#include <string>

#include "SetuiFixture.h"
#include "Resources.h"
#include "setui/common/CardSizeText.h"

namespace setuitest {
namespace {

std::string shownWith(const char* format, double value) {
  Str255 text;
  setui::FormatCardSize(text, format, value);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST(CardSizeFormatBoundsTest, AHugeWidthOrPrecisionGivesTheFixedForm) {
  const struct {
    const char* format;
    bool taken;
    const char* shown;  // of 1.5
  } kRows[] = {
      {"%.738888888G", false, "1.5"},
      {"%.2147483646f", false, "1.5"},
      {"%.2147483646f MB", false, "1.5"},
      {"%2147483647.1f", false, "1.5"},
      {"%99999999999999999999.1f KB", false, "1.5"},
      {"%-2147483647e", false, "1.5"},
      {"%.33f", false, "1.5"},
      {"%33.1f", false, "1.5"},
      {"%.2f MB", true, "1.50 MB"},
      {"%.32f", true, "1.50000000000000000000000000000000"},
      {"%32.1f", true, "                             1.5"},
      {"%-8.3f|", true, "1.500   |"},
      {"%08.3f", true, "0001.500"},
      {"%.000000000000000000002f", true, "1.50"},
  };
  for (const auto& row : kRows) {
    // Checked before anything is formatted: a huge format taken would run
    // for minutes.
    ASSERT_EQ(setui::IsOneDoubleFormat(row.format), row.taken) << row.format;
    EXPECT_EQ(shownWith(row.format, 1.5), row.shown) << row.format;
  }
}

class CardSizeFormatListTest : public SetuiTest {};

// The formats as items of a size-format list: each is refused before the
// size is made, and every size is shown in the fixed form.
TEST_F(CardSizeFormatListTest, HugeFormatsInTheListGiveTheFixedForm) {
  constexpr ResIDT kHugeFormats = 4012;
  for (SInt16 item = 1; item <= 3; ++item) {
    Str255 format;
    GetIndString(format, kHugeFormats, item);
    ASSERT_GT(format[0], 0) << item;
    ASSERT_FALSE(setui::IsOneDoubleFormat(std::string_view(reinterpret_cast<const char*>(format + 1), format[0])))
        << item;
  }
  const struct {
    UInt64 bytes;
    const char* shown;
  } kRows[] = {{2048, "2.0"}, {UInt64{3} << 20, "3.0"}, {UInt64{5} << 30, "5.0"}};
  for (const auto& row : kRows) {
    Str255 text;
    setui::MakeCardSizeText(text, row.bytes, kHugeFormats, true);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), row.shown) << row.bytes;
  }
}

}  // namespace
}  // namespace setuitest
