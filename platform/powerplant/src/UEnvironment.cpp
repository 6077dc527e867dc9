#include "UEnvironment.h"

namespace UEnvironment {

// The platform builds the Appearance Manager, Apple events and threads.
bool HasFeature(EnvironmentFeature feature) {
  constexpr EnvironmentFeature kBuilt = env_HasAppearance | env_HasAppleEvents | env_HasThreadsManager;
  return feature != 0 && (feature & ~kBuilt) == 0;
}

}  // namespace UEnvironment
