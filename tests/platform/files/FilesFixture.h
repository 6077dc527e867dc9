// A scratch directory for File Manager tests, with the platform's file state
// reset around each test.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files.h"
#include "platform/files/FilesReset.h"
#include "platform/files/Volume.h"

namespace platform::files::testing {

// Users whose files and links the tests plant (the tests run as root).
inline constexpr uid_t kPlanter = 4331;
inline constexpr uid_t kOtherUser = 4332;
// What a save replaces, and what it writes.
inline const std::string kOldBytes = "the old settings";
inline const std::string kNewBytes = "the new settings";

// A length-prefixed copy of text (at most 255 bytes).
class PStr {
 public:
  explicit PStr(std::string_view text) {
    bytes_[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(bytes_ + 1), 255);
  }
  operator ConstStr255Param() const { return bytes_; }
  operator StringPtr() { return bytes_; }

 private:
  Str255 bytes_{};
};

// A status as the rows print it.
inline std::string said(OSErr err) { return std::to_string(err); }

inline std::string nameOf(const FSSpec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

class FilesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForTests();
    char pattern[] = "/tmp/platform-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    rootID_ = folderID(root_);
  }

  void TearDown() override {
    resetForTests();
    std::filesystem::remove_all(root_);
  }

  // The folder ID of a directory, looked up by its partial path from the root.
  static SInt32 folderID(const std::filesystem::path& directory) {
    std::string partial;
    for (const auto& part : directory.relative_path()) partial.append(1, ':').append(part.string());
    PStr name(partial);
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = fsRtDirID;
    EXPECT_EQ(PBGetCatInfoSync(&info), noErr) << directory;
    EXPECT_TRUE(info.hFileInfo.ioFlAttrib & kioFlAttribDirMask) << directory;
    return info.dirInfo.ioDrDirID;
  }

  FSSpec specFor(std::string_view name) {
    FSSpec spec{};
    OSErr err = FSMakeFSSpec(0, rootID_, PStr(name), &spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << name << ": " << err;
    return spec;
  }

  void writeFile(const std::filesystem::path& relative, std::string_view contents) {
    std::ofstream(root_ / relative, std::ios::binary) << contents;
  }

  std::string readFile(const std::filesystem::path& relative) {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Descriptors of `folder`, opened until one has the number `number` or a
  // higher one (every lower one is then taken): the caller closes them.
  static std::vector<int> openFolderUpTo(const std::filesystem::path& folder, int number) {
    std::vector<int> opened;
    for (int fd = -1; fd < number;) {
      fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) break;
      opened.push_back(fd);
    }
    return opened;
  }

  std::filesystem::path root_;
  SInt32 rootID_ = 0;
};

}  // namespace platform::files::testing
