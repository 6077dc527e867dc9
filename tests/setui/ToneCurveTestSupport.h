// What the tone-curve window tests share: a folder of the test's own where
// the open dialog starts and a file chosen in the open dialog.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Files.h"
#include "LCommander.h"
#include "SetuiFixture.h"

namespace setuitest {

// A fresh folder, the current folder (the open dialog's default) while it lives.
class FileFolder {
 public:
  FileFolder();
  ~FileFolder();
  FileFolder(const FileFolder&) = delete;
  FileFolder& operator=(const FileFolder&) = delete;

  void Write(const std::string& name, const std::vector<UInt8>& bytes) const;
  FSSpec SpecOf(const std::string& name) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path saved_;
};

// Runs `action`, which asks for a file, while the person picks `name`.
void PickFileDuring(const std::string& name, const std::function<void()>& action);

}  // namespace setuitest
