// A server that accepts the connection and never answers is waited for
// until the caller's stop descriptor becomes readable: then useBackend
// answers false and the display stays headless. The stop is given once the
// server has read the connection's opening, so the call is known to wait.
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#include "DisplayFixture.h"
#include "ScopedEnvironment.h"
#include "SilentXServer.h"

namespace {

using namespace displaytest;
namespace display = platform::display;

TEST_F(DisplayTest, AServerThatNeverAnswersIsLeftWhenTheStopComes) {
  if (!display::x11Built()) GTEST_SKIP() << "the drawing module was built without X11";
  testsupport::SilentXServer server;
  ASSERT_FALSE(server.display().empty()) << "no display number was free";
  testsupport::ScopedEnvironment environment;
  environment.set("DISPLAY", server.display());
  const int stop = ::eventfd(0, EFD_CLOEXEC);
  ASSERT_GE(stop, 0);
  bool opened = false;
  std::thread stopper([&] {
    opened = server.openedByClient();
    const std::uint64_t one = 1;
    (void)!::write(stop, &one, sizeof one);
  });
  EXPECT_FALSE(display::useBackend(display::BackendKind::x11, stop));
  stopper.join();
  ::close(stop);
  EXPECT_TRUE(opened) << "the server was never asked to answer";
  EXPECT_EQ(display::currentBackend(), display::BackendKind::headless);
}

}  // namespace
