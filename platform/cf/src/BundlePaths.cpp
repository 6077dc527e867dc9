// Paths and diagnostics of bundles for other platform areas.
#include "platform/BundlePaths.h"

#include "Bundle.h"

namespace platform::cf {

namespace {
constexpr const char* kResourcesDirectoryName = "Resources";
}  // namespace

// These answer empty for a reference that is not a bundle; callers test for empty rather than
// NULL.
std::filesystem::path bundleDirectory(CFBundleRef bundle) {
  const Bundle* object = Bundle::from(bundle);
  return object ? object->directory() : std::filesystem::path();
}

std::filesystem::path bundleResourcesDirectory(CFBundleRef bundle) {
  const Bundle* object = Bundle::from(bundle);
  // Resources is joined onto the canonical directory without checking that it exists.
  return object ? object->directory() / kResourcesDirectoryName : std::filesystem::path();
}

std::string bundleLoadError(CFBundleRef bundle) {
  Bundle* object = Bundle::from(bundle);
  return object ? object->loadError() : std::string();
}

}  // namespace platform::cf
