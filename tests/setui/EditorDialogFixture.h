// What the tests of the newer plug-ins' editor dialogs share: the dialog's
// owner, which counts the quit commands that reach it, and the plug-in's
// resource map opened for its dialog layouts.
#pragma once

#include <gtest/gtest.h>

#include "LCommander.h"
#include "SetuiFixture.h"

namespace setuitest {

struct QuitRecorder : LCommander {
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command == cmd_Quit) {
      ++quits;
      return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
  }
  int quits = 0;
};

// Opens the plug-in bundle's resource map (closed with the test's reset).
inline void openPluginResources(const Plugin& plugin) {
  CFStringRef identifier = CFStringCreateWithCString(nullptr, plugin.identifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  ASSERT_NE(CFBundleOpenBundleResourceMap(bundle), 0);
}

}  // namespace setuitest
