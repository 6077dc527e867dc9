// What the personal-function summaries of both generations share: the
// texts they take from the window (string lists, the controls' titles,
// pop-up items and numbers), a line bounded to the window's line buffer,
// and the formats of the string lists applied safely.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "MacTypes.h"
#include "PowerPlantTypes.h"

namespace setui {

// The window's line buffer: 1024 bytes with the terminating zero.
constexpr std::size_t kSummaryLineBytes = 1023;

// The texts a summary line is made of, as the window has them.
class SummaryTexts {
 public:
  virtual ~SummaryTexts() = default;
  // Item `index` of STR# `list`; empty when there is none.
  virtual std::string ListItem(ResIDT list, SInt16 index) const = 0;
  // The title of a control or the text of a static text.
  virtual std::string Title(PaneIDT pane) const = 0;
  // The text of a pop-up menu's current item.
  virtual std::string PopupItem(PaneIDT pane) const = 0;
  // The current number of a numeric field.
  virtual SInt32 Number(PaneIDT pane) const = 0;
};

using SummaryArgument = std::variant<SInt32, std::string_view>;

// `format` (text of a string list, so input) applied to `arguments`: %d
// takes an integer, %s a text, %% is a percent sign; a conversion whose
// argument is missing or of the other kind gives nothing, any other
// conversion stays as it is. Never longer than a line.
std::string FormatSummary(std::string_view format, std::initializer_list<SummaryArgument> arguments);

// Appends to a line up to the line buffer's size; the rest is dropped.
void AppendToLine(std::string& line, std::string_view text);

}  // namespace setui
