/*
 * Provides scratch files for the dialog tests. FileFolder creates a temporary folder named after
 * the process, makes it the working directory, and writes test files into it. PickFileDuring
 * scripts the user to choose a named file while an action runs.
 */
#include "ToneCurveTestSupport.h"

#include <fstream>

#include <unistd.h>

#include "Resources.h"
#include "ScriptedUser.h"

namespace setuitest {

FileFolder::FileFolder()
    : path_(std::filesystem::temp_directory_path() / ("tone-curve-" + std::to_string(::getpid()))),
      saved_(std::filesystem::current_path()) {
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

// The working directory is restored before the folder it points into is removed.
FileFolder::~FileFolder() {
  std::filesystem::current_path(saved_);
  std::filesystem::remove_all(path_);
}

void FileFolder::Write(const std::string& name, const std::vector<UInt8>& bytes) const {
  std::ofstream(path_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

FSSpec FileFolder::SpecOf(const std::string& name) const { return specOf(name); }

void PickFileDuring(const std::string& name, const std::function<void()>& action) {
  testsupport::ScriptedUser user;
  user.pickFile(name);
  action();
  EXPECT_TRUE(user.finished());
}

}  // namespace setuitest
