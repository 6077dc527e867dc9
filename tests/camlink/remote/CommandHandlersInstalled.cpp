// Every test of the remote-API layer runs with its command handlers installed
// in the USB runtime's command task, as the library runs.
#include <gtest/gtest.h>

#include "remote/CompactCommandHandlers.h"

namespace camlink::test {
namespace {

class CommandHandlersInstalled : public ::testing::Environment {
 public:
  void SetUp() override { InstallCompactCommandHandlers(); }
  void TearDown() override { InstallCommandHandlers(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new CommandHandlersInstalled);

}  // namespace
}  // namespace camlink::test
