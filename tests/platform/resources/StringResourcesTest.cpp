// 'STR#' lists through GetIndString and 'STR ' strings through GetString.
#include "ResourceTestSupport.h"
#include "platform/resources/StringList.h"

namespace {

using namespace resources_test;

// Every test starts with strings.rsrc open as the current file.
class StringResourcesTest : public ResourceManagerTest {
 protected:
  void SetUp() override {
    ResourceManagerTest::SetUp();
    // List 2 has a count of 5 (bytes 0, 5), then "one", then a length of 200 with only one byte
    // after it. STR 129 claims 9 bytes but holds 5, STR 130 is empty, and 131 does not exist.
    openFile(
        "strings.rsrc",
        {
            {FOUR_CHAR_CODE("STR#"), 16100, "", platform::resources::encodeStringList({"first", "", "third"})},
            {FOUR_CHAR_CODE("STR#"), 2, "", {0, 5, 3, 'o', 'n', 'e', 200, 'x'}},  // claims 5 strings, holds 1 whole
            {FOUR_CHAR_CODE("STR "), 128, "", {5, 'h', 'e', 'l', 'l', 'o'}},
            {FOUR_CHAR_CODE("STR "), 129, "", {9, 's', 'h', 'o', 'r', 't'}},
            {FOUR_CHAR_CODE("STR "), 130, "", {}},
        });
  }

  std::string indString(SInt16 listID, SInt16 index) {
    Str255 text;
    // Filling with 0xAA means that if GetIndString left the buffer untouched, its length byte
    // would read 170, so the test catches a missing length byte even when the expected result is
    // empty.
    std::fill(std::begin(text), std::end(text), 0xAA);
    GetIndString(text, listID, index);
    return pascalText(text);
  }
};

TEST_F(StringResourcesTest, GetIndStringGivesTheItemOrAnEmptyString) {
  // Index 0, a negative index and one past the count all give an empty string with noErr; only a
  // missing list sets resNotFound.
  const std::tuple<SInt16, SInt16, std::string, OSErr> cases[] = {
      {16100, 1, "first", noErr}, {16100, 2, "", noErr},     {16100, 3, "third", noErr}, {16100, 0, "", noErr},
      {16100, -1, "", noErr},     {16100, 4, "", noErr},     {2, 1, "one", noErr},       {2, 2, "", noErr},
      {2, 5, "", noErr},          {999, 1, "", resNotFound},
  };
  for (const auto& [listID, index, text, error] : cases) {
    EXPECT_EQ(indString(listID, index), text) << "STR# " << listID << " item " << index;
    EXPECT_EQ(ResError(), error) << "STR# " << listID << " item " << index;
  }
}

TEST_F(StringResourcesTest, GetIndStringSearchesDownTheChain) {
  // The new empty file becomes current, so finding "third" shows that GetIndString also searches
  // files lower in the chain.
  openFile("empty.rsrc", {});
  EXPECT_EQ(indString(16100, 3), "third");
}

TEST_F(StringResourcesTest, GetStringGivesAPascalStringHandle) {
  StringHandle hello = GetString(128);
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(pascalText(*hello), "hello");
  // The handle's home file is the one that was current, which is strings.rsrc.
  EXPECT_EQ(HomeResFile(reinterpret_cast<Handle>(hello)), CurResFile());
}

TEST_F(StringResourcesTest, GetStringRefusesAStringLongerThanItsResource) {
  // 129 is longer than it claims, 130 has no length byte at all, and 131 is missing; all three
  // give a null handle and resNotFound.
  for (SInt16 id : {129, 130, 131}) {
    EXPECT_EQ(GetString(id), nullptr) << id;
    EXPECT_EQ(ResError(), resNotFound) << id;
  }
}

}  // namespace
