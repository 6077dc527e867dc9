// The host program's runs in this process: camlink's bundle, the emulated
// drivers and the emulated world's resource file where the program finds
// them, the sample camera plugged in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostRun.h"
#include "SampleCamera.h"
#include "WorldResources.h"

namespace qlltest {

// A command line and what its run answers.
struct HostCase {
  std::vector<std::string> args;
  int exitCode;
  const char* says;  // in out (success) or err (failure)
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the host with `args`; its exit code, with what it wrote in out and err.
  int run(const std::vector<std::string>& args);
  // Runs each case after `leading` (options for every case) and checks its
  // exit code and message.
  void expectRuns(const std::vector<HostCase>& cases, const std::vector<std::string>& leading = {});
  // Plugs in the emulated world's reflex cameras (`--reflex`); answers what
  // `list` then says.
  std::string plugReflexWorld();

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera = sim::host::makeSampleCamera();
  // The emulated world's resource file, open as camlink-host opens it.
  std::optional<sim::host::WorldResources> world;
  std::string folder;  // a new temporary folder, also the preferences' root
  std::string out, err;
};

std::string readText(std::FILE* file);
// The number `list` gives the camera of `model` ("none" when it lists none).
std::string cameraNumber(const std::string& list, const std::string& model);

}  // namespace qlltest
