// Bundles: a directory holding a shared library, an identifier and resources.
//
// Layout of a bundle directory (by convention named <Name>.bundle):
//   Info        text, one "key = value" per line (see docs/platform-cf.md):
//               identifier = org.example.thing
//               executable = libthing.so
//   libthing.so the bundle's shared library, named by "executable"
//   Resources/  the bundle's resource files
//
// There is one bundle object per directory: creating a bundle for a directory
// that already has one hands out that one. Bundle objects stay alive for the
// process (until platform::cf::resetBundles in tests), so a bundle got by
// identifier stays valid after its creator releases it.
#pragma once

#include "CoreFoundation/CFAllocator.h"
#include "CoreFoundation/CFArray.h"
#include "CoreFoundation/CFBase.h"
#include "CoreFoundation/CFURL.h"

namespace platform::cf {
class Bundle;
}

typedef platform::cf::Bundle* CFBundleRef;

CFTypeID CFBundleGetTypeID();

// The bundle at `bundleURL`; NULL when that is not a directory or its Info
// file is malformed. A directory without an Info file is a bundle without
// identifier or executable.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// A bundle already made, or else the first one in the bundle search path
// (platform/BundlePaths.h), with that identifier; NULL when none (not
// retained for the caller).
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// The host application's bundle: the directory set by
// platform::cf::setMainBundleDirectory, else by the environment variable
// PLATFORM_MAIN_BUNDLE, else the directory of the running executable.
CFBundleRef CFBundleGetMainBundle();

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// <bundle>/Resources, whether or not it exists.
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// The identifier from Info, or NULL.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);

// Loads the bundle's shared library (every symbol resolved now, its names kept
// out of the global scope). True when loaded, also when it already was.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);

// The address of a function or data item the bundle's own library defines
// (loading it first if needed); NULL when the name is unknown there, also when
// only a library it depends on defines it.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);
// For each string of `functionNames`, its function pointer (or NULL) into
// `ftbl` at the same index; `ftbl` must hold CFArrayGetCount(functionNames) slots.
void CFBundleGetFunctionPointersForNames(CFBundleRef bundle, CFArrayRef functionNames, void* ftbl[]);
