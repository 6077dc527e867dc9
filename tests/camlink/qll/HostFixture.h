// The host program's runs in this process: camlink's bundle and the emulated
// drivers where the program finds them, the sample camera plugged in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostRun.h"
#include "SampleCamera.h"

namespace qlltest {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the host with `args`; its exit code, with what it wrote in out and err.
  int run(const std::vector<std::string>& args);

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera = sim::host::makeSampleCamera();
  std::string folder;  // a new temporary folder, also the preferences' root
  std::string out, err;
};

std::string readText(std::FILE* file);

}  // namespace qlltest
