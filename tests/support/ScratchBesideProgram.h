// A scratch folder of its own beside the test program, removed with what it
// holds. The build's folders are writable by their owner alone, so code,
// fonts and resources may be loaded from here, where the system's temporary
// folder (writable by everyone) is refused.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ScratchBesideProgram {
 public:
  // Mode 0755, so that another user the test becomes can reach into it.
  explicit ScratchBesideProgram(const std::string& prefix = "scratch") {
    std::string pattern = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr && ::chmod(pattern.c_str(), 0755) == 0) path_ = pattern;
  }
  ~ScratchBesideProgram() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchBesideProgram(const ScratchBesideProgram&) = delete;
  ScratchBesideProgram& operator=(const ScratchBesideProgram&) = delete;

  // Empty when it could not be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
