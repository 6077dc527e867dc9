#include "HostFixture.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "EmulatedWorld.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FolderRoot.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"

namespace qlltest {

std::string readText(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(char(c));
  return text;
}

std::string cameraNumber(const std::string& list, const std::string& model) {
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(model + " ") != std::string::npos) return line.substr(0, line.find(' '));
  }
  return "none";
}

void HostTest::SetUp() {
  char pattern[] = "/tmp/camlink-host-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folder = pattern;
  platform::files::setFolderRootForTests(folder);
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  world.emplace(SIM_WORLD_RESOURCES);
  ASSERT_TRUE(world->isOpen());
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
}

void HostTest::TearDown() {
  world.reset();
  platform::usb::VirtualBus::instance().unplugAll();
  sim::reflex::reset();
  platform::resetForTests();
  std::filesystem::remove_all(folder);
}

int HostTest::run(const std::vector<std::string>& args) {
  std::FILE* outFile = std::tmpfile();
  std::FILE* errFile = std::tmpfile();
  int code = sim::host::runHost(args, outFile, errFile);
  out = readText(outFile);
  err = readText(errFile);
  std::fclose(outFile);
  std::fclose(errFile);
  return code;
}

std::string HostTest::plugReflexWorld() {
  std::FILE* said = std::tmpfile();
  sim::host::plugReflexCameras(said);
  std::fclose(said);
  EXPECT_EQ(run({"list"}), sim::host::kExitOK) << err;
  return out;
}

void HostTest::expectRuns(const std::vector<HostCase>& cases, const std::vector<std::string>& leading) {
  for (const HostCase& c : cases) {
    std::vector<std::string> args = leading;
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    EXPECT_EQ(run(args), c.exitCode) << line << "\n" << out << err;
    const std::string& said = c.exitCode == sim::host::kExitOK ? out : err;
    EXPECT_NE(said.find(c.says), std::string::npos) << line << "\n" << out << err;
  }
}

}  // namespace qlltest
