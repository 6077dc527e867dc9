// Shared by the Resource Manager tests: a temporary folder for resource files,
// helpers to write and read them, and a fixture that leaves the Resource
// Manager as it found it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MacMemory.h"
#include "Resources.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"

namespace resources_test {

using platform::resources::Resource;

inline std::vector<UInt8> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The bytes a handle holds.
inline std::string contents(Handle h) {
  if (!h) return "<null>";
  return std::string(*h, std::size_t(GetHandleSize(h)));
}

inline std::string pascalText(const unsigned char* s) {
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Beside the test program: bundles' resources are loaded only from
    // folders no one but their owner may write, which the system's
    // temporary folder is not.
    directory_ = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                 ("resources-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    platform::resetForTests();
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path writeBytes(const std::string& name, const std::vector<UInt8>& bytes) {
    std::filesystem::path path = directory_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  std::filesystem::path writeResourceFile(const std::string& name, std::vector<Resource> resources) {
    return writeBytes(name, platform::resources::encodeResourceFile(std::move(resources)));
  }
  // Writes and opens a resource file; it becomes the current file.
  SInt16 openFile(const std::string& name, std::vector<Resource> resources) {
    SInt16 refNum = platform::resources::openResourceFile(writeResourceFile(name, std::move(resources)));
    EXPECT_GT(refNum, 0) << "ResError " << ResError();
    return refNum;
  }

  std::filesystem::path directory_;
};

}  // namespace resources_test
