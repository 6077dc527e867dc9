/*
 * Checks that checkedFormat replaces %d and %s only when the conversions match the arguments given
 * in kind and in count. Any mismatch, width, other conversion or trailing % leaves the whole
 * format as written. Also checks that replaceCaretParameters fills ^0 to ^3 from a four-entry
 * array in a single pass.
 */
#include "platform/CheckedFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FormatArgument;

TEST(CheckedFormat, MatchingConversionsAreReplacedOtherwiseTheTextStands) {
  struct Case {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
  } cases[] = {
      {"%d MB free on %s", {SInt64(12), std::string_view("card 1")}, "12 MB free on card 1"},
      {"100%% done", {}, "100% done"},
      {"-%d", {SInt64(-5)}, "--5"},
      {"no conversions", {}, "no conversions"},
      // Kinds, numbers and forms that the caller did not hand over.
      {"%s MB", {SInt64(12)}, "%s MB"},
      {"%d and %d", {SInt64(1)}, "%d and %d"},
      {"just %d", {SInt64(1), SInt64(2)}, "just %d"},
      {"%n", {SInt64(1)}, "%n"},
      {"%5d", {SInt64(1)}, "%5d"},
      {"%x", {SInt64(1)}, "%x"},
      {"ends in %", {}, "ends in %"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::checkedFormat(c.format, c.arguments), c.expected) << c.format;
}

TEST(CheckedFormat, CaretParametersAreReplacedOnce) {
  // Parameter 2 is empty, so "^3^2^0" becomes "three" + "" + "zero". A caret beyond the array, as
  // in "^4", leaves the whole text unreplaced, including its valid ^0.
  std::array<std::string, 4> parameters = {"zero", "^1", "", "three"};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"^0", "zero"},
      {"a ^1 b", "a ^1 b"},  // the parameter's own caret is not replaced again
      {"^3^2^0", "threezero"},
      {"plain", "plain"},
      {"^4 is no parameter ^0", "^4 is no parameter ^0"},
      {"ends with ^", "ends with ^"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::replaceCaretParameters(c.text, parameters), c.expected) << c.text;
}

}  // namespace
