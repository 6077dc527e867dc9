// Test hooks of the Appearance Manager.
#pragma once

namespace platform::appearance {

// Whether the process has called RegisterAppearanceClient.
bool isAppearanceClient();
// Not registered.
void resetForTests();

}  // namespace platform::appearance
