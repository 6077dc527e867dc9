// A card-size format from a resource whose conversion letter is cut by a NUL
// is not one complete conversion: it is replaced before it reaches snprintf.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "setui/common/CardSizeText.h"

namespace setuitest {
namespace {

using namespace std::string_view_literals;

TEST(CardSizeFormatCutTest, ConversionCutByANulIsRefusedAndReplaced) {
  const std::string_view kCut[] = {"%.2\0 MB"sv, "%\0f"sv, "%8\0"sv};
  for (std::string_view format : kCut) {
    EXPECT_FALSE(setui::IsOneDoubleFormat(format)) << format.size();
    Str255 text;
    setui::FormatCardSize(text, format, 1.5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "1.5");
  }
  // A NUL after a complete conversion only ends the text early.
  EXPECT_TRUE(setui::IsOneDoubleFormat("%.2f\0 MB"sv));
}

}  // namespace
}  // namespace setuitest
