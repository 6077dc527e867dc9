// A download of the program, in a process of its own, held at a known point
// (host-with-test-hooks/DownloadHold.h): the test starts the program as
// setup() says, waits until reached() and looks at the program or kills it
// there; the program goes on once released, or once this ends, so that a
// failing test never leaves it waiting.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RunningHost.h"

namespace qlltest {

class HeldDownload {
 public:
  // Listens on a new socket.
  HeldDownload();
  ~HeldDownload();
  HeldDownload(const HeldDownload&) = delete;
  HeldDownload& operator=(const HeldDownload&) = delete;

  // The program's tests' build, with the environment variable that asks it
  // for the hold.
  HostProcessSetup setup() const;
  // Waits until the program holds its download; fails when a bound of time
  // passed first (the program ended, or failed, before that point).
  ::testing::AssertionResult reached();
  // Lets the program go on.
  void release();

 private:
  std::string path_;
  int listening_ = -1;
  int held_ = -1;
};

}  // namespace qlltest
