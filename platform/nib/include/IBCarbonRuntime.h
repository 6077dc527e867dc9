// Nib windows: windows and their controls described in a nib of a bundle.
// Our nibs are 'nib ' resources named after the nib in the bundle's resource
// file (platform/resources/NibTemplate.h), written in the resource
// compiler's text form.
#pragma once

#include "CoreFoundation/CFBundle.h"
#include "CoreFoundation/CFString.h"
#include "MacTypes.h"
#include "MacWindows.h"

typedef struct OpaqueIBNibRef* IBNibRef;

enum : OSStatus {
  // No nib of that name, or no window of that name in it.
  kIBCarbonRuntimeCantFindNibFile = -10960,
  kIBCarbonRuntimeCantFindObject = -10962,
};

// A reference to nib `inNibName` of the bundle (CreateNibReference: the
// main bundle). kIBCarbonRuntimeCantFindNibFile when the bundle's resource
// file holds no such nib or cannot be opened; paramErr for NULL arguments.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef inBundle, CFStringRef inNibName, IBNibRef* outNibRef);
OSStatus CreateNibReference(CFStringRef inNibName, IBNibRef* outNibRef);
void DisposeNibReference(IBNibRef inNibRef);

// A new hidden window `inName` of the nib with its controls (each with its
// control ID, value range, title or text, visibility and enabling).
// kIBCarbonRuntimeCantFindObject when the nib has no such window;
// memFullErr when it cannot be made.
OSStatus CreateWindowFromNib(IBNibRef inNibRef, CFStringRef inName, WindowRef* outWindow);
