// A private Xvfb server that the suite starts, and the fixture of tests that
// show the screen in it through the X11 backend and act through the server
// (XTest).
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChildEnd.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "platform/PlatformTesting.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

// Last: the X headers define macros (None, Bool, Status) that would clash.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace x11test {

namespace display = platform::display;
using platform::quickdraw::PixelBuffer;
using platform::quickdraw::Rgba;

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr int kStartSeconds = 10;
// Real-time limit for an event to come back through the server.
inline constexpr UInt32 kEventWaitTicks = 600;

// An Xvfb server of our own on a display number it picks; stopped (by its
// process ID) when the object goes.
class XvfbServer {
 public:
  XvfbServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> args = {kXvfb,         "-displayfd", fd,    "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kXvfb, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ && poll(&ready, 1, kStartSeconds * 1000) == 1 && read(pipeFds[0], number, sizeof number - 1) > 0)
      name_ = std::string(1, ':').append(number, std::strcspn(number, "\n"));
    close(pipeFds[0]);
  }
  ~XvfbServer() { stop(); }
  // The server goes away (and every connection to it).
  void stop() {
    if (pid_) {
      kill(pid_, SIGTERM);
      testsupport::waitForChildEnd(pid_, "the X server");
      pid_ = 0;
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

class X11BackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access(kXvfb, X_OK) == 0) server = new XvfbServer;
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!server || server->name().empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    setenv("DISPLAY", server->name().c_str(), 1);
    ASSERT_TRUE(display::useBackend(display::BackendKind::x11));
    client = XOpenDisplay(server->name().c_str());
    ASSERT_NE(client, nullptr);
  }

  void TearDown() override {
    if (client) XCloseDisplay(client);
    platform::resetForTests();
  }

  // What the X server shows, read back.
  PixelBuffer readBack() {
    XImage* image = XGetImage(client, DefaultRootWindow(client), 0, 0, 1024, 768, AllPlanes, ZPixmap);
    PixelBuffer out(1024, 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        unsigned long p = XGetPixel(image, x, y);
        out.at(x, y) = {UInt8(p >> 16), UInt8(p >> 8), UInt8(p), 255};
      }
    XDestroyImage(image);
    return out;
  }

  WindowRef showRedWindow() {
    Rect bounds = {200, 200, 400, 500};
    WindowRef w = NewCWindow(nullptr, &bounds,
                             reinterpret_cast<const unsigned char*>("\x06"
                                                                    "Camera"),
                             true, documentProc, kFirstWindowOfClass, true, nullptr);
    SetPortWindowPort(w);
    ForeColor(redColor);
    Rect all = {0, 0, 200, 300};
    PaintRect(&all);
    ForeColor(blackColor);
    display::present();
    EXPECT_TRUE(display::waitForPicturesShown());
    return w;
  }

  static inline XvfbServer* server = nullptr;
  Display* client = nullptr;
};

}  // namespace x11test
