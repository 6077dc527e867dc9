// What the tone-curve window tests share: an owner that counts the quit
// commands reaching it, a folder of the test's own where the open dialog
// starts, a file chosen in the open dialog, and a plug-in's resources.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Files.h"
#include "LCommander.h"
#include "SetuiFixture.h"

namespace setuitest {

struct QuitRecorder : LCommander {
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command == cmd_Quit) {
      ++quits;
      return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
  }
  int quits = 0;
};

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

// Puts the plug-in's resource map in the chain; false when it cannot.
bool OpenPluginResources(const Plugin& plugin);

}  // namespace setuitest
