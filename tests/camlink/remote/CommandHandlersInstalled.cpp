// Every test of the remote-API layer starts with its command handlers
// installed in the USB runtime's command task, as the library runs; the one
// reset at the end of a test takes them out again.
#include <gtest/gtest.h>

#include "remote/CompactCommandHandlers.h"

namespace camlink::test {
namespace {

class CommandHandlersInstalled : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { InstallCompactCommandHandlers(); }
};

[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CommandHandlersInstalled);
  return true;
}();

}  // namespace
}  // namespace camlink::test
