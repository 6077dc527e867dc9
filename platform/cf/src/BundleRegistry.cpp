#include "BundleRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "MacErrors.h"
#include "String.h"
#include "platform/BundlePaths.h"
#include "platform/ProgramFile.h"

namespace platform::cf {

namespace {

constexpr const char* kBundlePathVariable = "PLATFORM_BUNDLE_PATH";
constexpr const char* kMainBundleVariable = "PLATFORM_MAIN_BUNDLE";
constexpr const char* kBundleExtension = ".bundle";

struct Registry {
  std::mutex mutex;
  std::vector<Bundle*> bundles;  // one reference each, in order of creation
  std::optional<std::vector<std::filesystem::path>> searchPath;
  std::filesystem::path mainDirectory;
};

Registry& registry() {
  // Never destroyed: bundles may be looked up from static destructors.
  static auto* instance = new Registry;
  return *instance;
}

std::vector<std::filesystem::path> searchPathFromEnvironment() {
  std::vector<std::filesystem::path> directories;
  const char* value = std::getenv(kBundlePathVariable);
  std::string_view rest = value ? value : "";
  while (!rest.empty()) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    if (colon > 0) directories.emplace_back(rest.substr(0, colon));
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return directories;
}

std::filesystem::path defaultMainDirectory() {
  if (const char* value = std::getenv(kMainBundleVariable); value && *value) return value;
  return platform::programFile().parent_path();
}

// Why this thread's last search by identifier found nothing, when a place it
// looked could not be read or loaded from.
thread_local std::string lastSearchFailure;
// Why this thread's last look for the main bundle found none, when its
// folder is there but could not be read or loaded from.
thread_local std::string lastMainBundleFailure;

// Notes the first place of a search that could not be read or loaded from:
// a bundle may be there, so "not found" would not be the truth.
void noteFailure(const std::string& why) {
  if (lastSearchFailure.empty()) lastSearchFailure = why;
}

// Caller holds the registry's mutex. `failure`, when given, receives why a
// folder that is there gives no bundle (refused, unreadable Info).
Bundle* bundleForDirectoryLocked(Registry& r, const std::filesystem::path& directory, std::string* failure = nullptr) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
  if (error) return nullptr;
  const files::HeldLoadFolder folder(absolute.string());
  if (!folder.held()) {
    if (failure && folder.status() != fnfErr) *failure = folder.refusal();
    return nullptr;
  }
  const std::filesystem::path canonical = std::filesystem::canonical(absolute, error);
  if (error) return nullptr;
  const auto found =
      std::find_if(r.bundles.begin(), r.bundles.end(), [&](Bundle* b) { return b->directory() == canonical; });
  if (found != r.bundles.end()) return *found;
  const std::optional<BundleInfo> info = readBundleInfo(folder, failure);
  if (!info) return nullptr;
  r.bundles.push_back(new Bundle(canonical, *info));
  return r.bundles.back();
}

bool hasIdentifier(const Bundle* bundle, const std::string& identifier) {
  const String* own = String::from(bundle->identifier());
  return own && own->utf8() == identifier;
}

// The <name>.bundle directories of `directory`, sorted by name, listed
// through the folder held to load from. A folder of the search path that
// does not exist holds none; one refused or unreadable is noted.
std::vector<std::filesystem::path> bundlesIn(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
  const files::HeldLoadFolder folder(absolute.string());
  std::vector<std::string> names;
  std::string reason;
  if (!folder.names(names, reason)) {
    if (folder.status() != fnfErr) noteFailure(reason);
    return found;
  }
  for (const std::string& name : names) {
    if (std::filesystem::path(name).extension() == kBundleExtension && folder.holdsFolder(name)) {
      found.push_back(absolute / name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

Bundle* bundleForDirectory(const std::filesystem::path& directory) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return bundleForDirectoryLocked(r, directory);
}

Bundle* bundleWithIdentifier(const std::string& identifier) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  lastSearchFailure.clear();
  for (Bundle* bundle : r.bundles) {
    if (hasIdentifier(bundle, identifier)) return bundle;
  }
  if (!r.searchPath) r.searchPath = searchPathFromEnvironment();
  for (const std::filesystem::path& directory : *r.searchPath) {
    for (const std::filesystem::path& candidate : bundlesIn(directory)) {
      std::string failure;
      const std::optional<BundleInfo> info = readBundleInfo(files::HeldLoadFolder(candidate.string()), &failure);
      if (!failure.empty()) noteFailure(failure);
      if (info && info->identifier == identifier) {
        if (Bundle* bundle = bundleForDirectoryLocked(r, candidate)) {
          lastSearchFailure.clear();
          return bundle;
        }
      }
    }
  }
  return nullptr;
}

std::string bundleSearchFailure() { return lastSearchFailure; }

Bundle* mainBundle() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  lastMainBundleFailure.clear();
  return bundleForDirectoryLocked(r, r.mainDirectory.empty() ? defaultMainDirectory() : r.mainDirectory,
                                  &lastMainBundleFailure);
}

std::string mainBundleFailure() { return lastMainBundleFailure; }

void setBundleSearchPath(std::vector<std::filesystem::path> directories) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.searchPath = std::move(directories);
}

void setMainBundleDirectory(std::filesystem::path directory) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.mainDirectory = std::move(directory);
}

void resetBundles() {
  std::vector<Bundle*> bundles;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    bundles.swap(r.bundles);
    r.searchPath.reset();
    r.mainDirectory.clear();
  }
  for (Bundle* bundle : bundles) bundle->release();
}

}  // namespace platform::cf
