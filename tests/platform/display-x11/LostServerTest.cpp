// The X server going away while the backend's window is up ends nothing but
// the window: the process goes on, the display says it was lost and tells
// the handler once, and leaving the backend closes what is left.
#include <condition_variable>
#include <mutex>

#include "X11Fixture.h"

namespace x11test {
namespace {

TEST(X11LostServerTest, AServerThatGoesAwayIsSaidLostAndEndsNothingElse) {
#if defined(__SANITIZE_THREAD__)
  // Xlib, finding the connection lost inside XPending, unlocks the
  // display's mutex once more than it locked it: ThreadSanitizer stops the
  // program there, in Xlib's code.
  GTEST_SKIP() << "Xlib's own lock on a lost connection trips ThreadSanitizer";
#endif
  if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
  XvfbServer server;
  ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.name().c_str(), 1);
  ASSERT_TRUE(display::useBackend(display::BackendKind::x11));
  std::mutex mutex;
  std::condition_variable told;
  int calls = 0;
  display::onDisplayLost([&] {
    std::lock_guard guard(mutex);
    ++calls;
    told.notify_all();
  });
  Rect bounds = {200, 200, 400, 500};
  WindowRef window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x06" "Camera"), true,
                                documentProc, kFirstWindowOfClass, true, nullptr);
  display::present();
  ASSERT_TRUE(display::waitForPicturesShown());
  EXPECT_FALSE(display::displayLost());

  server.stop();
  {
    std::unique_lock lock(mutex);
    EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(10), [&] { return calls > 0; }))
        << "the display was not said lost";
  }
  EXPECT_TRUE(display::displayLost());
  // Drawn after the loss: nothing is shown, and no wait for it lasts.
  SetPortWindowPort(window);
  Rect all = {0, 0, 200, 300};
  PaintRect(&all);
  display::present();
  EXPECT_FALSE(display::waitForPicturesShown(std::chrono::seconds(10)));
  display::onDisplayLost({});
  EXPECT_EQ(calls, 1);
  DisposeWindow(window);
  platform::resetForTests();
  EXPECT_FALSE(display::displayLost());
}

}  // namespace
}  // namespace x11test
