#include "QllLibrary.h"

#include "BundleIdentifiers.h"
#include "CoreFoundation/CoreFoundation.h"
#include "platform/BundlePaths.h"

namespace sim::host {
namespace {

// Binds one slot by name; false when the bundle does not export it.
template <class Function>
bool bindName(CFBundleRef bundle, const char* name, Function* slot) {
  CFStringRef cfName = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
  void* address = CFBundleGetFunctionPointerForName(bundle, cfName);
  CFRelease(cfName);
  *slot = reinterpret_cast<Function>(address);
  return address != nullptr;
}

}  // namespace

bool QllLibrary::bind(std::string* error) {
  CFStringRef identifier =
      CFStringCreateWithCString(kCFAllocatorDefault, camlink::kCamlinkBundleIdentifier, kCFStringEncodingUTF8);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  if (bundle == nullptr) {
    *error = std::string("no bundle with the identifier ") + camlink::kCamlinkBundleIdentifier +
             " on the bundle search path";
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

}  // namespace sim::host
