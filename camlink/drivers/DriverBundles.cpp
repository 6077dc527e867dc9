#include "drivers/DriverBundles.h"

#include <cstring>

#include "CoreFoundation/CoreFoundation.h"
#include "DriverEntryNames.h"
#include "MacMemory.h"
#include "drivers/USBCamDrvLink.h"

namespace camlink {
namespace {

// A driver bundle held from its load to its unload.
struct HeldBundle {
  CFBundleRef bundle = nullptr;
  bool loaded = false;
};

HeldBundle gDslUSBBundle;
HeldBundle gDslrBundle;
HeldBundle gDslrBundleR240;
dsbaseAPI* gDsExpUSBAPIFuncTable = nullptr;
dsEXPBASEAPI_FUNCTBL gDslrTable;
dsbaseAPI gDslrTableR240;

constexpr const char kUSBCamDrvBundle[] = "usbcamdrv.bundle";
constexpr const char kFWCamDrvBundle[] = "fwcamdrv.bundle";
constexpr const char kFWCamDrvPBundle[] = "fwcamdrvp.bundle";

void unloadBundle(HeldBundle& held) {
  if (held.bundle) {
    if (CFBundleIsExecutableLoaded(held.bundle)) CFBundleUnloadExecutable(held.bundle);
    CFRelease(held.bundle);
  }
  held = HeldBundle{};
}

// The bundle `name` in the Resources folder of the host application's
// bundle, with its library loaded when it can be.
HeldBundle openBundle(const char* name) {
  HeldBundle held;
  CFURLRef resources = CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle());
  if (!resources) return held;
  CFStringRef component = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingASCII);
  CFURLRef url =
      component ? CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, resources, component, true) : nullptr;
  if (url) {
    held.bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
  }
  if (component) CFRelease(component);
  CFRelease(resources);
  if (held.bundle) held.loaded = CFBundleLoadExecutable(held.bundle);
  return held;
}

// Resolves the first `count` entry names into `slots` in one call; a name the
// bundle's own library does not define leaves its slot empty, and a name that
// cannot be made leaves the whole table empty.
void fillBaseTable(const HeldBundle& held, void** slots, std::size_t count) {
  if (!held.loaded) return;
  CFStringRef names[kDsBaseSlotCount] = {};
  bool complete = true;
  for (std::size_t i = 0; i < count; ++i) {
    names[i] = CFStringCreateWithCString(kCFAllocatorDefault, kDsBaseEntryNames[i], kCFStringEncodingNonLossyASCII);
    complete = complete && names[i];
  }
  CFArrayRef array = complete ? CFArrayCreate(kCFAllocatorDefault, reinterpret_cast<const void**>(names),
                                              static_cast<CFIndex>(count), &kCFTypeArrayCallBacks)
                              : nullptr;
  if (array) {
    CFBundleGetFunctionPointersForNames(held.bundle, array, slots);
    CFRelease(array);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (names[i]) CFRelease(names[i]);
  }
}

// The fwcamdrv table: one name at a time, only the fields that have a name.
void fillDslrTable(const HeldBundle& held, dsEXPBASEAPI_FUNCTBL& table) {
  if (!held.loaded) return;
  void** fields = reinterpret_cast<void**>(&table);
  for (std::size_t field = 1; field <= kDslrFieldCount; ++field) {
    if (kDslrEntryNames[field][0] == '\0') continue;
    CFStringRef name =
        CFStringCreateWithCString(kCFAllocatorDefault, kDslrEntryNames[field], kCFStringEncodingNonLossyASCII);
    if (!name) {
      // A table with holes the driver did not make is worse than none.
      table = dsEXPBASEAPI_FUNCTBL{};
      return;
    }
    fields[field] = CFBundleGetFunctionPointerForName(held.bundle, name);
    CFRelease(name);
  }
}

}  // namespace

Boolean DslxUSBBundleLoad() {
  DslxUSBBundleUnload();
  DslxExpClearCamObj();
  gDsExpUSBAPIFuncTable = reinterpret_cast<dsbaseAPI*>(NewPtrClear(sizeof(dsbaseAPI)));
  if (!gDsExpUSBAPIFuncTable) return false;
  gDslUSBBundle = openBundle(kUSBCamDrvBundle);
  fillBaseTable(gDslUSBBundle, reinterpret_cast<void**>(gDsExpUSBAPIFuncTable), kDsUSBSlotCount);
  return gDslUSBBundle.loaded;
}

void DslxUSBBundleUnload() {
  unloadBundle(gDslUSBBundle);
  if (gDsExpUSBAPIFuncTable) DisposePtr(reinterpret_cast<Ptr>(gDsExpUSBAPIFuncTable));
  gDsExpUSBAPIFuncTable = nullptr;
}

void DslrBundleLoad() {
  DslrBundleUnload();
  gDslrBundle = openBundle(kFWCamDrvBundle);
  fillDslrTable(gDslrBundle, gDslrTable);
  gDslrBundleR240 = openBundle(kFWCamDrvPBundle);
  fillBaseTable(gDslrBundleR240, reinterpret_cast<void**>(&gDslrTableR240), kDsBaseSlotCount);
}

void DslrBundleUnload() {
  unloadBundle(gDslrBundle);
  unloadBundle(gDslrBundleR240);
  gDslrTable = dsEXPBASEAPI_FUNCTBL{};
  gDslrTableR240 = dsbaseAPI{};
}

dsEXPBASEAPI_FUNCTBL* GetDslrTablePtr() { return &gDslrTable; }
dsbaseAPI* GetDslrTableR240Ptr() { return &gDslrTableR240; }
dsbaseAPI* GetDslxUSBTablePtr() { return gDsExpUSBAPIFuncTable; }

}  // namespace camlink
