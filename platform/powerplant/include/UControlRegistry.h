// The registry of the framework's control classes drawn by the Appearance
// Manager's controls.
#pragma once

namespace UControlRegistry {

// Registers every control class with the class registrar.
void RegisterAMClasses();

}  // namespace UControlRegistry
