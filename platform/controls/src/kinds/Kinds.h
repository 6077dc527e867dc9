// The behaviour of each kind of control, for the creation calls.
#pragma once

#include <memory>

#include "../Control.h"

namespace platform::controls {

std::unique_ptr<Behaviour> pushButton();
std::unique_ptr<Behaviour> checkBox();
std::unique_ptr<Behaviour> radioButton();
std::unique_ptr<Behaviour> staticText();
// Needs the control's window port current (its TextEdit record draws there).
std::unique_ptr<Behaviour> editText(const Control& c);

}  // namespace platform::controls
