#include <filesystem>

#include "Resources.h"
#include "platform/BundlePaths.h"
#include "platform/resources/ResourceFiles.h"

namespace {

constexpr const char* kResourceFileExtension = ".rsrc";

}  // namespace

SInt16 CFBundleOpenBundleResourceMap(CFBundleRef bundle) {
  // Bundle directories are canonical paths. A NULL bundle gives an empty
  // path, which opens nothing (fnfErr).
  std::filesystem::path directory = platform::cf::bundleDirectory(bundle);
  std::filesystem::path file;
  if (!directory.empty()) {
    file = platform::cf::bundleResourcesDirectory(bundle) / directory.stem();
    file += kResourceFileExtension;
  }
  // Kept decoded across openings: a library opens its map around every call.
  SInt16 refNum = platform::resources::openKeptResourceFile(file);
  return refNum < 0 ? 0 : refNum;
}

void CFBundleCloseBundleResourceMap(CFBundleRef /*bundle*/, SInt16 refNum) { CloseResFile(refNum); }
