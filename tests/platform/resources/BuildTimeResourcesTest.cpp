// The resource file that cmake/Resources.cmake compiled from
// BuildTimeResources.r while the tests were built, and the rezc program itself.
#include <sys/wait.h>

#include <cstdio>

#include "ResourceTestSupport.h"

namespace {

using namespace resources_test;

// Adds nothing to ResourceManagerTest; it only gives these tests their own suite name.
class BuildTimeResourcesTest : public ResourceManagerTest {};

TEST_F(BuildTimeResourcesTest, CompiledFileOpensWithTheExactBytes) {
  SInt16 refNum = platform::resources::openResourceFile(BUILD_TIME_RESOURCE_FILE);
  // A positive refNum means the file opened; on failure the message shows ResError so the cause is
  // visible.
  ASSERT_GT(refNum, 0) << "ResError " << ResError();
  Str255 text;
  GetIndString(text, 16100, 1);
  EXPECT_EQ(pascalText(text), "camlink Preferences");
  GetIndString(text, 16100, 2);
  EXPECT_EQ(pascalText(text), "Second item");

  Handle list = Get1Resource(FOUR_CHAR_CODE("STR#"), 16100);
  Str255 name;
  GetResInfo(list, nullptr, nullptr, name);
  EXPECT_EQ(pascalText(name), "Preferences");
  // A 'CRTR' resource holds just the four code bytes, so its whole contents read as "CLNK".
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("CRTR"), 16001)), "CLNK");
  // Field order as the compiler writes 'vers': two packed version bytes (1.2.3 gives 0x01 0x23), a
  // stage byte, a build byte, a two-byte region, then the short version as a Pascal string (length
  // 5, "1.2.3").
  const std::string vers = {0x01, 0x23, char(0x80), 0, 0, 0, 5, '1', '.', '2', '.', '3'};
  // The "\x11" literal stands apart so the hex escape cannot swallow the '1' after it; 0x11 is 17,
  // the length of "1.2.3, test build".
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("vers"), 1)), vers +
                                                                   "\x11"
                                                                   "1.2.3, test build");
}

// Runs rezc on `source` written to a file; returns the exit status and the
// standard error in `messages`.
int runRezc(const std::filesystem::path& source, const std::filesystem::path& output, std::string& messages) {
  // Single quotes keep paths with spaces as one shell word, and 2>&1 sends rezc's error stream
  // into the pipe so `messages` captures it.
  std::string command = std::string(REZC_PROGRAM) + " '" + source.string() + "' -o '" + output.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  // -1 when the pipe could not be opened; no rezc exit status can be negative.
  if (!pipe) return -1;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) messages.append(buffer, n);
  // pclose gives a wait status, not an exit code; it must be unpacked with the wait macros.
  int status = ::pclose(pipe);
  // A process ended by a signal has no exit code, so that case also reports -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(BuildTimeResourcesTest, RezcReportsFileAndLineAndWritesNothingOnError) {
  std::filesystem::path source = writeBytes("broken.r", bytesOf("resource 'STR#' (1) {\n  \"a\";\n  42;\n}\n"));
  std::filesystem::path output = directory_ / "broken.rsrc";
  std::string messages;
  EXPECT_EQ(runRezc(source, output, messages), 1);
  EXPECT_EQ(messages, source.string() + ":3: error: expected a string of the list, found number 42\n");
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(BuildTimeResourcesTest, RezcWritesAResourceFileTheManagerOpens) {
  // `word 0x0102` is written high byte first, giving the bytes 01 02 checked below.
  std::filesystem::path source = writeBytes("good.r", bytesOf("resource 'DATA' (5, \"n\") { word 0x0102; }\n"));
  std::filesystem::path output = directory_ / "good.rsrc";
  std::string messages;
  EXPECT_EQ(runRezc(source, output, messages), 0);
  EXPECT_EQ(messages, "");
  ASSERT_GT(platform::resources::openResourceFile(output), 0);
  EXPECT_EQ(contents(Get1Resource(FOUR_CHAR_CODE("DATA"), 5)), "\x01\x02");
}

}  // namespace
