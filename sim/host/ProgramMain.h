// camlink-host from its first moment to its exit: the program's main, and
// that of the tests' build of it (tests/host-with-test-hooks), which adds
// what its tests hold the program with to the world it plugs in. The
// program itself takes no hook from outside.
#pragma once

#include <functional>

#include "sim/compact/VirtualCompactCamera.h"

namespace sim::host {

struct ProgramHooks {
  // Done to the sample compact camera before it is plugged in, or nothing.
  std::function<void(sim::compact::VirtualCompactCamera&)> prepareCompactCamera;
};

// Runs the program with the command line `argc`/`argv`; its exit code.
int programMain(int argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace sim::host
