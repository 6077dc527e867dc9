// Platform settings and hooks around bundles: where bundles are looked for,
// where the main bundle lies, and paths for other platform areas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CoreFoundation/CFBundle.h"

namespace platform::cf {

// The bundle's directory; empty for NULL.
std::filesystem::path bundleDirectory(CFBundleRef bundle);
// <bundle>/Resources; empty for NULL.
std::filesystem::path bundleResourcesDirectory(CFBundleRef bundle);
// Why the last CFBundleLoadExecutable of this bundle failed; empty after a success.
std::string bundleLoadError(CFBundleRef bundle);
// Why this thread's last CFBundleGetBundleWithIdentifier that found nothing
// may have missed the bundle: the first place it could not read or load
// from, a folder of the search path or a bundle's Info, and why ("cannot
// read /opt/bundles: Too many open files", "nothing is loaded from
// /tmp/bundles: /tmp may be written by others than its owner"). Empty when
// it read every place, or when it found the bundle.
std::string bundleSearchFailure();
// Why this thread's last CFBundleGetMainBundle answered NULL when the main
// bundle's folder is there: refused to load from, or its Info unreadable, as
// bundleSearchFailure says it. Empty when the folder does not exist.
std::string mainBundleFailure();

// Directories searched (in order, each for <name>.bundle directories) by
// CFBundleGetBundleWithIdentifier. Until set, the environment variable
// PLATFORM_BUNDLE_PATH (colon-separated) is used.
void setBundleSearchPath(std::vector<std::filesystem::path> directories);
// The main bundle's directory; an empty path falls back to the environment
// variable PLATFORM_MAIN_BUNDLE, then to the executable's directory.
void setMainBundleDirectory(std::filesystem::path directory);

// Tests: forgets every bundle (unloading their libraries once no one else
// holds them) and both settings.
void resetBundles();

}  // namespace platform::cf
