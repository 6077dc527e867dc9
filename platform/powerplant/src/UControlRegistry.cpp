#include "UControlRegistry.h"

#include "LControl.h"
#include "URegistrar.h"

namespace UControlRegistry {

void RegisterAMClasses() { RegisterClass_(LControl); }

}  // namespace UControlRegistry
