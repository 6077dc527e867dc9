// camlink-host-test-hooks: camlink-host with the hooks that the tests which
// run the program in a process of its own need, asked for by the variables
// of TestHooks.h. Only the tests build and run it: the shipped program
// reads none of them.
#include <cstdlib>
#include <string>

#include "DeafWindow.h"
#include "DownloadHold.h"
#include "ProgramMain.h"
#include "TestHooks.h"
#include "platform/ProgramFile.h"

int main(int argc, char** argv) {
  if (const char* link = std::getenv(testhooks::kProgramLinkVariable); link != nullptr && *link != '\0') {
    platform::readProgramLinkForTests(link);
  }
  sim::host::ProgramHooks hooks;
  if (const char* hold = std::getenv(testhooks::kDownloadHoldVariable); hold != nullptr && *hold != '\0') {
    hooks.prepareCompactCamera = [socket = std::string(hold)](sim::compact::VirtualCompactCamera& camera) {
      testhooks::holdDownloadAt(camera, socket);
    };
  }
  if (const char* deaf = std::getenv(testhooks::kDeafWindowVariable); deaf != nullptr && *deaf != '\0') {
    testhooks::showDeafWindow();
  }
  return sim::host::programMain(argc, argv, hooks);
}
