#include "QllLibrary.h"

#include <cstdlib>
#include <filesystem>

#include "BundleIdentifiers.h"
#include "CoreFoundation/CoreFoundation.h"
#include "ShownText.h"
#include "MacErrors.h"
#include "platform/BundlePaths.h"
#include "platform/resources/ResourceFiles.h"

namespace sim::host {
namespace {

// The reflex driver bundles the library loads from the main bundle's
// Resources folder.
constexpr const char* kDriverBundles[] = {"usbcamdrv.bundle", "fwcamdrv.bundle", "fwcamdrvp.bundle"};

// Binds one slot by name; false when the bundle does not export it.
template <class Function>
bool bindName(CFBundleRef bundle, const char* name, Function* slot) {
  CFStringRef cfName = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
  void* address = CFBundleGetFunctionPointerForName(bundle, cfName);
  CFRelease(cfName);
  *slot = reinterpret_cast<Function>(address);
  return address != nullptr;
}

// Why the library's start could not load the driver bundle `name` in the
// Resources folder of `main`, reached as the library reaches it: the
// loader's reason it kept for the bundle; empty when it loaded.
std::string driverBundleLoadFailure(CFBundleRef main, const char* name) {
  CFURLRef resources = CFBundleCopyResourcesDirectoryURL(main);
  CFStringRef component = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
  CFURLRef url = resources != nullptr && component != nullptr
                     ? CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, resources, component, true)
                     : nullptr;
  CFBundleRef bundle = url != nullptr ? CFBundleCreate(kCFAllocatorDefault, url) : nullptr;
  std::string refused;
  if (bundle != nullptr && !CFBundleIsExecutableLoaded(bundle)) refused = platform::cf::bundleLoadError(bundle);
  for (CFTypeRef made : {CFTypeRef(bundle), CFTypeRef(url), CFTypeRef(component), CFTypeRef(resources)}) {
    if (made != nullptr) CFRelease(made);
  }
  return refused;
}

}  // namespace

bool QllLibrary::bind(std::string* error) {
  CFStringRef identifier =
      CFStringCreateWithCString(kCFAllocatorDefault, camlink::kCamlinkBundleIdentifier, kCFStringEncodingUTF8);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  if (bundle == nullptr) {
    // A place that could not be read (too many open files, no permission)
    // or was refused to load from may hold the bundle: its reason is the
    // truth, not its absence.
    std::string unread = platform::cf::bundleSearchFailure();
    *error = unread.empty() ? std::string("no bundle with the identifier ") + camlink::kCamlinkBundleIdentifier +
                                  " on the bundle search path"
                            : "camlink's bundle could not be looked for: " + shownText(unread);
    return false;
  }
  if (!CFBundleLoadExecutable(bundle)) {
    *error = "camlink's library did not load: " + platform::cf::bundleLoadError(bundle);
    return false;
  }
#define SIM_HOST_QLL_BIND(name)                               \
  if (!bindName(bundle, #name, &name)) {                      \
    *error = std::string("camlink does not export ") + #name; \
    return false;                                             \
  }
  SIM_HOST_QLL_FUNCTIONS(SIM_HOST_QLL_BIND)
#undef SIM_HOST_QLL_BIND
  return true;
}

std::string unusableDriverBundles() {
  const char* named = std::getenv("PLATFORM_MAIN_BUNDLE");
  std::string setting = named != nullptr && *named != '\0' ? " (PLATFORM_MAIN_BUNDLE=" + shownText(named) + ")" : "";
  CFBundleRef main = CFBundleGetMainBundle();
  if (main == nullptr) {
    std::string refused = platform::cf::mainBundleFailure();
    return "the host application's folder, which holds its driver bundles, " +
           (refused.empty() ? "does not exist" + setting : "is not used" + setting + ": " + shownText(refused));
  }
  std::filesystem::path resources = platform::cf::bundleResourcesDirectory(main);
  std::string missing;
  for (const char* name : kDriverBundles) {
    std::error_code error;
    if (std::filesystem::is_directory(resources / name, error)) continue;
    missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    return "its driver bundles are not in " + shownText(resources.string()) + setting + ": " + missing + " missing";
  }
  for (const char* name : kDriverBundles) {
    std::string refused = driverBundleLoadFailure(main, name);
    if (!refused.empty()) {
      return "its driver bundle " + shownText((resources / name).string()) + " did not load: " + shownText(refused);
    }
  }
  return {};
}

std::string unusableLibraryResources(camlink::qlError started) {
  if (SInt32(started) >= 0) return {};
  std::string why = platform::resources::resourceFileFailure();
  if (why.empty()) return {};
  if (SInt32(started) == mapReadErr) why += "; install camlink again";
  return "its resource file cannot be used: " + shownText(why);
}

}  // namespace sim::host
