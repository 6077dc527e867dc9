// Output the person cannot see is an error: results that do not reach
// standard output end the real program's run with exit 5 and the system's
// reason; a USB recording that cannot be made is a warning and the run goes
// on; a tour into a folder no file can be made in gives the system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostProgram.h"

namespace qlltest {
namespace {

using namespace sim::host;

TEST(HostOutputTest, ResultsIntoAFullOutputAreALocalFailure) {
  for (const char* command : {"list", "info", "--help"}) {
    ProgramRun run = runHostProgram({command}, "/dev/full");
    EXPECT_EQ(run.exitCode, kExitLocalFile) << command << ": " << run.err;
    EXPECT_NE(run.err.find("standard output: No space left on device"), std::string::npos) << command << run.err;
  }
}

TEST(HostOutputTest, ARecordingThatCannotBeMadeIsAWarningAndTheRunGoesOn) {
  ProgramRun run = runHostProgram({"info"}, {}, {"PLATFORM_USB_PCAP=/nonexistent-folder/run.pcap"});
  EXPECT_EQ(run.exitCode, kExitOK) << run.err;
  EXPECT_NE(run.err.find("PLATFORM_USB_PCAP=/nonexistent-folder/run.pcap: cannot record"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Model:    Quill 300"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

// Even root cannot make a file under a regular file, nor in /proc/self.
TEST_F(HostTest, ATourIntoAFolderNoFileCanBeMadeInGivesTheSystemsReason) {
  const std::string plain = folder + "/plain";
  std::ofstream(plain) << "a file, not a folder";
  expectRuns({
      {{"settings", "--tour", plain + "/windows"}, kExitLocalFile, "Not a directory"},
      {{"choose", "--tour", plain}, kExitLocalFile, "Not a directory"},
      {{"settings", "--tour", "/proc/self"},
       kExitLocalFile,
       "cannot write /proc/self/camlink-camera-information.png: No such file or directory"},
  });
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace qlltest
