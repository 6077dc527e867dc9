#include "platform/files/FolderRoot.h"

#include <cstdlib>
#include <mutex>

#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

std::mutex gOverrideMutex;
std::string gOverride;

}  // namespace

std::string folderRoot() {
  std::string root;
  {
    std::lock_guard guard(gOverrideMutex);
    root = gOverride;
  }
  if (root.empty()) {
    if (const char* configured = std::getenv(kHomeRootVariable); configured && *configured) {
      root = configured;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
      root = joinPath(home, kHomeRootBelowHome);
    }
  }
  return normalAbsolutePath(root).value_or(std::string());
}

void setFolderRootForTests(const std::string& path) {
  std::lock_guard guard(gOverrideMutex);
  gOverride = path;
}

}  // namespace platform::files
