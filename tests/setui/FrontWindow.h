// The plug-in tests' view of the front framework window: its panes by ID,
// their texts and clock fields, and scripted clicks on them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LPane.h"
#include "LWindow.h"
#include "STableCell.h"
#include "ScriptedUser.h"

namespace setuitest {

// Mac seconds of a local moment.
UInt32 MacSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second);

LWindow* Front();
// The front window's pane of that ID and class. When there is none, the test
// fails and std::runtime_error ends it, also from a scripted user's step
// (out through the code under test).
template <typename T = LPane>
T* FrontPane(const char (&id)[5]) {
  LWindow* window = Front();
  T* pane = window ? dynamic_cast<T*>(window->FindPaneByID(FOUR_CHAR_CODE(id))) : nullptr;
  if (pane == nullptr) {
    ADD_FAILURE() << "the front window has no pane '" << id << "' of the class asked for";
    throw std::runtime_error(std::string("no pane '") + id + "'");
  }
  return pane;
}
std::string Text(const char (&id)[5]);
// The titles of the front window's visible push buttons, left to right.
std::vector<std::string> FrontButtonTitles();
// The day of 'Date' with the time of 'Time', in Mac seconds.
UInt32 ShownClock();

// The middle of a rectangle in the pane's port, on the screen.
Point GlobalCentre(LPane* pane, Rect portRect);
// Presses and releases the button at the point `where` gives when the step
// runs.
testsupport::ScriptedUser& ClickAt(testsupport::ScriptedUser& user, std::function<Point()> where);

// Clicks in the middle of the front window's pane, found when the step runs.
testsupport::ScriptedUser& ClickPane(testsupport::ScriptedUser& user, const char (&id)[5]);
// Clicks row `row` (from 1) of the front window's table of that ID.
testsupport::ScriptedUser& ClickRow(testsupport::ScriptedUser& user, const char (&id)[5], TableIndexT row);
// Clicks the page controller 'PCTL's button of `page`.
testsupport::ScriptedUser& ClickPage(testsupport::ScriptedUser& user, UInt16 page);
// Replaces the owner name 'Name' by `name`.
testsupport::ScriptedUser& TypeOwner(testsupport::ScriptedUser& user, const std::string& name);

}  // namespace setuitest
