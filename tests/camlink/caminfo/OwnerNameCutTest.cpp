// The owner name typed in the camera-information window, cut to the 31
// bytes the camera keeps without splitting a two-byte character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Script.h"
#include "caminfo/CameraInfoLogic.h"
#include "platform/PlatformTesting.h"
#include "platform/script/ScriptTesting.h"

namespace camlink::test {
namespace {

class OwnerNameCutTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

TEST_F(OwnerNameCutTest, CutKeepsWholeCharactersWithin31Bytes) {
  struct Row {
    const char* what;
    ScriptCode script;
    std::string name;
    bool cut;
    std::string kept;
  };
  const Row rows[] = {
      {"31 bytes stay", smRoman, std::string(31, 'a'), false, std::string(31, 'a')},
      {"roman cut at 31", smRoman, std::string(40, 'a'), true, std::string(31, 'a')},
      // The 31st byte starts a two-byte character: the character goes whole.
      {"split character", smJapanese, std::string(30, 'a') + "\x82\xA0" + "bb", true, std::string(30, 'a')},
      // The 31st byte ends a two-byte character: it stays.
      {"whole character", smJapanese, std::string(29, 'a') + "\x82\xA0" + "bb", true,
       std::string(29, 'a') + "\x82\xA0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    platform::script::setSystemScript(row.script);
    char name[kOwnerNameReadBytes] = {};
    std::memcpy(name, row.name.data(), row.name.size());
    EXPECT_EQ(CutOwnerName(name) != 0, row.cut);
    EXPECT_EQ(std::string(name), row.kept);
  }
}

}  // namespace
}  // namespace camlink::test
