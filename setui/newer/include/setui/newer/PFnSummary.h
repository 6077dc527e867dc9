// The summary of the newer plug-ins' personal-function page (setui_w12,
// setui_r230): a line naming the file the settings came from, a line
// telling whether the page differs from the camera and an empty line, then
// a line for every function that is on or set, with its values in words.
// The words come from the plug-in's string lists and the page's controls;
// the page puts the lines into its text view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setui/common/SummaryText.h"
#include "setui/newer/PFnConversion.h"

namespace setui {

struct NewerSummaryState {
  // The current file's name when the file line is shown (setui_w12: a file
  // is open; setui_r230: the file is shown).
  std::optional<std::string> fileName = std::nullopt;
  bool fileEdited = false;  // setui_w12: the file's settings were changed since
  bool changed = false;     // the page differs from the camera
};

// Every line of the text, in order.
std::vector<std::string> NewerPFnSummaryLines(PFnModel model, const PFnUITable& table, const NewerSummaryState& state,
                                              const SummaryTexts& texts);

}  // namespace setui
