// The toolbox as the framework needs it at start-up.
#pragma once

namespace UQDGlobals {

// The platform sets the toolbox up with the process and shares it with the
// host: no events are flushed and no manager is restarted. The framework's
// part is the cursor.
void InitializeToolbox();

}  // namespace UQDGlobals
