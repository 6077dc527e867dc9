// The entry of every settings plug-in: find the plug-in's own bundle, open
// its resource map, run the application when the driver gave a table, close
// the map on every path and turn the run's result value into the word the
// driver gets back.
//
// Traits of a plug-in give:
//   kBundleIdentifier           its bundle's identifier
//   Words                       FlaggedWords or PlainWords (ResultWords.h)
//   kInitializesToolbox         whether the framework sets the toolbox up
//   ResultSlot(UInt32& member)  where the run's result value lives (ResultSlots.h)
// `run` builds and runs the application and answers its result value. An
// exception out of it ends the run with result value 2: it never unwinds
// into the calling driver.
#pragma once

#include "CoreFoundation/CoreFoundation.h"
#include "LGrowZone.h"
#include "Resources.h"
#include "UMemoryMgr.h"
#include "UQDGlobals.h"
#include "setui/common/ResultWords.h"

namespace setui {

// The reserve of the process's one grow zone (the first plug-in run installs it).
constexpr std::size_t kGrowZoneReserve = 20000;

template <typename Traits, typename Run>
UInt32 RunPluginEntry(bool hasTable, Run&& run) {
  CFStringRef identifier = CFStringCreateWithCString(nullptr, Traits::kBundleIdentifier, kCFStringEncodingASCII);
  CFBundleRef bundle = identifier ? CFBundleGetBundleWithIdentifier(identifier) : nullptr;
  if (identifier) CFRelease(identifier);
  if (!bundle) return Traits::Words::kNoBundle;
  SInt16 resources = CFBundleOpenBundleResourceMap(bundle);
  if (resources == 0) return kWordNoResourceMap;

  UInt32 value = kResultNoTable;
  try {
    InitializeHeap(3);
    if (Traits::kInitializesToolbox) UQDGlobals::InitializeToolbox();
    LGrowZone::Install(kGrowZoneReserve);
    if (hasTable) value = run();
  } catch (...) {
    value = kResultException;
    // A plug-in that keeps its result outside its application (setui_r210's
    // exported global) tells the same value there.
    UInt32 application = value;
    Traits::ResultSlot(application) = value;
  }
  CFBundleCloseBundleResourceMap(bundle, resources);
  return Traits::Words::Word(value);
}

}  // namespace setui
