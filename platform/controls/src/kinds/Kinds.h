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
// The menu ID in the initial minimum, the title's width in the maximum.
std::unique_ptr<Behaviour> popupButton(Control& c, const Initial& initial);
std::unique_ptr<Behaviour> slider();
std::unique_ptr<Behaviour> scrollBar();
std::unique_ptr<Behaviour> progressBar();
// `checkBoxTitle`: the title is a check box showing the value.
std::unique_ptr<Behaviour> groupBox(bool checkBoxTitle);
std::unique_ptr<Behaviour> clock(Control& c, SInt16 procID);
std::unique_ptr<Behaviour> tabs(Control& c, bool small);
// The icon suite's ID in the initial value.
std::unique_ptr<Behaviour> icon(Control& c, const Initial& initial, bool dontTrack);
std::unique_ptr<Behaviour> userPane();

}  // namespace platform::controls
