/*
 * Helpers that let tests find panes in the front framework window, read their texts and clock, and
 * script clicks on them as a user would. Each click is queued on a ScriptedUser as a press step
 * and a release step. Points are worked out when a step runs, from the pane's port frame shifted
 * by the window's content bounds on screen. So the pane is looked up in whatever window is in
 * front at that moment.
 */
#include "FrontWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "DateTimeUtils.h"
#include "LClock.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LTableView.h"
#include "MacWindows.h"
#include "platform/PascalString.h"
#include "platform/events/Input.h"

namespace setuitest {

using testsupport::ScriptedUser;

// Adds the rectangle's port midpoint to the top-left of the window's content region. With content
// top 40 and left 100, and a rect with top 10, left 20, bottom 30, right 60, the point is v 60, h
// 140. Halving truncates.
Point GlobalCentre(LPane* pane, Rect portRect) {
  Rect content;
  GetWindowBounds(pane->GetMacWindow(), kWindowContentRgn, &content);
  return {SInt16(content.top + (portRect.top + portRect.bottom) / 2),
          SInt16(content.left + (portRect.left + portRect.right) / 2)};
}

ScriptedUser& ClickAt(ScriptedUser& user, std::function<Point()> where) {
  // `where` is called again for the release, so press and release can land apart if the layout
  // moves in between.
  user.then([where] { platform::events::pressButton(where()); });
  return user.then([where] { platform::events::releaseButton(where()); });
}

UInt32 MacSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
  // Fields left unset stay zero; `seconds` starts at 0 before the conversion writes it.
  LongDateRec date{};
  date.ld.year = year;
  date.ld.month = month;
  date.ld.day = day;
  date.ld.hour = hour;
  date.ld.minute = minute;
  date.ld.second = second;
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

LWindow* Front() { return LWindow::FetchWindowObject(FrontWindow()); }

namespace {

void CollectButtons(const LView& view, std::vector<std::pair<SInt16, std::string>>& buttons) {
  for (LPane* pane : view.GetSubPanes()) {
    // A hidden view is skipped together with everything inside it. Only non-button views are
    // searched deeper.
    if (!pane->IsVisible()) continue;
    if (dynamic_cast<LPushButton*>(pane)) {
      Rect frame{};
      pane->CalcPortFrameRect(frame);
      Str255 title;
      pane->GetDescriptor(title);
      buttons.emplace_back(frame.left, platform::pascalToString(title));
    } else if (auto* subView = dynamic_cast<LView*>(pane)) {
      CollectButtons(*subView, buttons);
    }
  }
}

}  // namespace

std::vector<std::string> FrontButtonTitles() {
  std::vector<std::pair<SInt16, std::string>> buttons;
  if (LWindow* window = Front()) CollectButtons(*window, buttons);
  // A stable sort keeps buttons with equal left edges in the order of the view tree.
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> titles;
  for (auto& button : buttons) titles.push_back(std::move(button.second));
  return titles;
}

std::string Text(const char (&id)[5]) {
  Str255 text;
  FrontPane(id)->GetDescriptor(text);
  return platform::pascalToString(text);
}

UInt32 ShownClock() {
  LongDateRec date{};
  LongDateRec time{};
  // FrontPane throws if either clock is missing, so no half-read moment is returned.
  FrontPane<LClock>("Date")->GetLongDate(date);
  FrontPane<LClock>("Time")->GetLongDate(time);
  return MacSeconds(date.ld.year, date.ld.month, date.ld.day, time.ld.hour, time.ld.minute, time.ld.second);
}

ScriptedUser& ClickPane(ScriptedUser& user, const char (&id)[5]) {
  // The button goes up where it went down, also when the press opened
  // another window in front.
  auto where = std::make_shared<Point>();
  // The point found at press time is shared with the release step, so the release never searches
  // the pane again.
  user.then([id, where] {
    LPane* pane = FrontPane(id);
    Rect frame{};
    pane->CalcPortFrameRect(frame);
    *where = GlobalCentre(pane, frame);
    platform::events::pressButton(*where);
  });
  return user.then([where] { platform::events::releaseButton(*where); });
}

// The row's place is taken when the button goes down: choosing a row may
// bring an alert to the front before it comes up.
ScriptedUser& ClickRow(ScriptedUser& user, const char (&id)[5], TableIndexT row) {
  auto where = std::make_shared<Point>();
  user.then([id, row, where] {
    auto* table = FrontPane<LTableView>(id);
    Rect cell{};
    // Column 1 of the row is used; a missing row records a failure, and the click still goes
    // ahead.
    EXPECT_TRUE(table->GetCellRect({row, 1}, cell)) << "no row " << row;
    *where = GlobalCentre(table, cell);
    platform::events::pressButton(*where);
  });
  return user.then([where] { platform::events::releaseButton(*where); });
}

ScriptedUser& ClickPage(ScriptedUser& user, UInt16 page) {
  return ClickAt(user, [page] {
    auto* control = FrontPane<LPageController>("PCTL");
    Rect button{};
    EXPECT_TRUE(control->GetPageButtonRect(page, button)) << "no button of page " << page;
    return GlobalCentre(control, button);
  });
}

ScriptedUser& TypeOwner(ScriptedUser& user, const std::string& name) {
  // Command-A after the click selects the present text, so the typed name replaces it rather than
  // adding to it.
  return ClickPane(user, "Name").key('a', 0x00, cmdKey).type(name);
}

}  // namespace setuitest
