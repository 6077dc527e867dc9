// The framework classes the plug-ins' PPob resources name, registered with
// the Appearance control classes after them.
#pragma once

namespace setui {

void RegisterFrameworkClasses();

}  // namespace setui
