// Test hooks of the Dialog Manager.
#pragma once

namespace platform::dialogs {

// Disposes of every dialog and empties the parameter texts.
void resetForTests();

}  // namespace platform::dialogs
