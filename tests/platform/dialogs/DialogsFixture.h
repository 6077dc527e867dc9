// Dialog Manager tests: their own templates on top of the resource chain, no
// windows, real time; every test ends with the platform's reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Dialogs.h"
#include "platform/PlatformTesting.h"

namespace dialogstest {

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { platform::resetForTests(); }
};

// A Pascal string of `text` that lives as long as the returned object.
struct Pascal {
  explicit Pascal(const std::string& text);
  unsigned char bytes[256];
  operator const unsigned char*() const { return bytes; }
};

}  // namespace dialogstest
