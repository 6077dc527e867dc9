// The CFBundle functions.
#include "Bundle.h"
#include "BundleRegistry.h"
#include "String.h"
#include "Url.h"
#include "platform/BundlePaths.h"

using platform::cf::Bundle;
using platform::cf::String;
using platform::cf::Url;

namespace {

// Shared by the function and data lookups: a non-bundle reference or non-string name gives
// nullptr; otherwise the UTF-8 name goes to Bundle::symbol, which loads the library if needed.
void* symbolOf(CFBundleRef bundle, CFStringRef name) {
  Bundle* object = Bundle::from(bundle);
  const String* symbol = String::from(name);
  return object && symbol ? object->symbol(symbol->utf8().c_str()) : nullptr;
}

}  // namespace

CFTypeID CFBundleGetTypeID() { return platform::cf::kBundleTypeID; }

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  const Url* url = Url::from(bundleURL);
  // The registry keeps its own reference and hands none out, so Create retains once for the
  // caller; the same directory gives the same object.
  Bundle* bundle = url ? platform::cf::bundleForDirectory(url->path()) : nullptr;
  if (bundle) bundle->retain();
  return bundle;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  const String* identifier = String::from(bundleID);
  // Unlike Create, this and GetMainBundle return the registry's bundle without retaining it.
  return identifier ? platform::cf::bundleWithIdentifier(identifier->utf8()) : nullptr;
}

CFBundleRef CFBundleGetMainBundle() { return platform::cf::mainBundle(); }

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  const Bundle* object = Bundle::from(bundle);
  // A new URL is created on each call from the bundle's canonical directory.
  return object ? Url::create(nullptr, object->directory(), true) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
  // An empty path means the reference is not a bundle; the Resources folder's existence is not
  // checked.
  const std::filesystem::path resources = platform::cf::bundleResourcesDirectory(bundle);
  return resources.empty() ? nullptr : Url::create(nullptr, resources, true);
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  const Bundle* object = Bundle::from(bundle);
  return object ? object->identifier() : nullptr;
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle) {
  Bundle* object = Bundle::from(bundle);
  return object && object->load();
}

void CFBundleUnloadExecutable(CFBundleRef bundle) {
  if (Bundle* object = Bundle::from(bundle)) object->unload();
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) {
  Bundle* object = Bundle::from(bundle);
  return object && object->isLoaded();
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName) {
  return symbolOf(bundle, functionName);
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName) { return symbolOf(bundle, symbolName); }

void CFBundleGetFunctionPointersForNames(CFBundleRef bundle, CFArrayRef functionNames, void* ftbl[]) {
  // ftbl needs one slot per name; a missing symbol or non-string entry stores nullptr, and a NULL
  // or non-array list stores nothing because its count reads 0.
  if (!ftbl) return;
  const CFIndex count = CFArrayGetCount(functionNames);
  for (CFIndex i = 0; i < count; ++i) {
    ftbl[i] = symbolOf(bundle, static_cast<CFStringRef>(CFArrayGetValueAtIndex(functionNames, i)));
  }
}
