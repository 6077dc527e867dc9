// What the system the application runs on offers.
#pragma once

#include "MacTypes.h"

typedef UInt32 EnvironmentFeature;
constexpr EnvironmentFeature env_HasAppearance = 0x1000;
constexpr EnvironmentFeature env_HasAppleEvents = 0x0002;
constexpr EnvironmentFeature env_HasThreadsManager = 0x0100;

namespace UEnvironment {

// Answers for the features this platform builds; any other is absent.
bool HasFeature(EnvironmentFeature feature);

}  // namespace UEnvironment
