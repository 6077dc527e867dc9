// The resource bracket: camlink's own resource map is opened by the first
// bracket and closed by the one that brings the nesting count back to 0.
#include "BundleIdentifiers.h"
#include "Resources.h"
#include "tools/LibraryRuntime.h"

namespace camlink {
namespace {

SInt16 gUseRefNum = 0;             // camlink's open resource map, 0 when none
SInt16 gOpenCount = 0;             // open brackets
SInt16 gCurRefNum = 0;             // the resource file current before the first bracket
CFBundleRef gOwnBundle = nullptr;  // found once, held for the process's life

}  // namespace

SInt16 OpenSLibResource() {
  if (gUseRefNum != 0) {
    ++gOpenCount;
    if (CurResFile() != gUseRefNum) UseResFile(gUseRefNum);
    return 0;
  }
  gCurRefNum = CurResFile();
  if (gOwnBundle == nullptr) {
    CFStringRef identifier =
        CFStringCreateWithCString(kCFAllocatorDefault, kCamlinkBundleIdentifier, kCFStringEncodingUTF8);
    gOwnBundle = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    if (gOwnBundle == nullptr) return resFNotFound;
  }
  SInt16 refNum = CFBundleOpenBundleResourceMap(gOwnBundle);
  OSErr err = ResError();
  if (err == noErr && refNum <= 0) err = resFNotFound;
  if (err != noErr) return err;
  // Kept only once the map is really open, so that a failed open is retried
  // by the next bracket and never closed by a later one.
  gUseRefNum = refNum;
  gOpenCount = 1;
  UseResFile(gUseRefNum);
  return noErr;
}

void CloseSLibResource() {
  if (gOpenCount <= 0) return;  // unbalanced close: nothing is open to end
  if (--gOpenCount > 0) return;
  if (gUseRefNum == 0) return;
  CFBundleCloseBundleResourceMap(gOwnBundle, gUseRefNum);
  UseResFile(gCurRefNum);
  gUseRefNum = 0;
  gOpenCount = 0;
}

SInt16 CallerResFile() { return gUseRefNum != 0 ? gCurRefNum : CurResFile(); }

void resetLibraryRuntimeBracketForTests() {
  if (gUseRefNum != 0) CFBundleCloseBundleResourceMap(gOwnBundle, gUseRefNum);
  gUseRefNum = 0;
  gOpenCount = 0;
  gCurRefNum = 0;
  gOwnBundle = nullptr;
}

}  // namespace camlink
