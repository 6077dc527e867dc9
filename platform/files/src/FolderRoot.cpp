#include "platform/files/FolderRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"

namespace platform::files {
namespace {

constexpr char kRuntimeFolderName[] = "camlink";

std::mutex gOverrideMutex;
std::string gOverride;

// A variable's value when it is an absolute path, else empty.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string desktopPreferences() {
  std::string config = absoluteVariable("XDG_CONFIG_HOME");
  if (!config.empty()) return config;
  std::string home = absoluteVariable("HOME");
  return home.empty() ? std::string() : joinPath(home, ".config");
}

std::string desktopTemporary() {
  // A runtime folder that is not the user's alone (sudo keeps the invoking
  // user's, for one), or not given as an absolute path, is passed over.
  std::string runtime = absoluteVariable("XDG_RUNTIME_DIR");
  if (!runtime.empty() && isPrivateFolder(runtime)) return joinPath(runtime, kRuntimeFolderName);
  const char* temporary = std::getenv("TMPDIR");
  if (temporary == nullptr || *temporary == '\0') temporary = "/tmp";
  // A relative TMPDIR names no folder of its own (it would depend on where
  // the run starts): no temporary folder is used then.
  if (temporary[0] != '/') return {};
  // /tmp is shared: the user's temporary items get a folder of their own.
  return joinPath(temporary, "camlink-" + std::to_string(::getuid()));
}

}  // namespace

std::string folderRoot() {
  std::string root;
  {
    std::lock_guard guard(gOverrideMutex);
    root = gOverride;
  }
  // Taken as the desktop's own folder variables are: a relative one is unset.
  if (root.empty()) root = absoluteVariable(kHomeRootVariable);
  return root.empty() ? std::string() : normalAbsolutePath(root).value_or(std::string());
}

void setFolderRootForTests(const std::string& path) {
  std::lock_guard guard(gOverrideMutex);
  gOverride = path;
}

SpecialFolderPlace specialFolderPlace(SpecialFolder folder) {
  bool preferences = folder == SpecialFolder::preferences;
  if (std::string root = folderRoot(); !root.empty()) {
    return {joinPath(root, preferences ? kPreferencesFolderName : kTemporaryFolderName), false};
  }
  std::string path = preferences ? desktopPreferences() : desktopTemporary();
  return {normalAbsolutePath(path).value_or(std::string()), true};
}

}  // namespace platform::files
