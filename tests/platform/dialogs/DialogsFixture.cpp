/*
 * Opens the dialog test resource file before each test and builds length-prefixed strings,
 * clipping text past 255 bytes.
 */
#include "DialogsFixture.h"

#include <algorithm>

#include "platform/resources/ResourceFiles.h"

namespace dialogstest {

void DialogsTest::SetUp() { ASSERT_GT(platform::resources::openResourceFile(DIALOG_TEST_RESOURCES), 0); }

Pascal::Pascal(const std::string& text) {
  bytes[0] = UInt8(std::min<std::size_t>(text.size(), 255));
  std::copy(text.begin(), text.begin() + bytes[0], bytes + 1);
}

}  // namespace dialogstest
