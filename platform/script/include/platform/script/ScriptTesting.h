// Test hooks of the Script Manager.
#pragma once

#include "Script.h"

namespace platform::script {

// The script smSystemScript stands for: smRoman or smJapanese.
void setSystemScript(ScriptCode script);
ScriptCode systemScript();
// Back to Roman.
void resetForTests();

}  // namespace platform::script
