/*
 * Reads one window into two lists, push buttons and page choosers, choosing the PowerPlant pane
 * tree when the window has a window object and the toolbox control list otherwise. Each button is
 * classified once, by makeButton, from its title turned into a file word plus the window's own
 * default and cancel marks. Choosers carry lambdas that name and bring forward a page, so callers
 * never touch the panes or controls themselves. The query methods at the end pick, from the stored
 * buttons only, the one a closing step clicks.
 */
#include "TourWindow.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ControlDefinitions.h"
#include "Controls.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LStdButton.h"
#include "LTabsControl.h"
#include "LView.h"
#include "LWindow.h"
#include "platform/controls/ControlGeometry.h"
#include "platform/controls/ControlList.h"

namespace sim::host {
namespace {

// Words of buttons that commit what a window holds or close it.
constexpr std::string_view kCommittingWords[] = {"ok",   "apply",    "send", "write",  "delete", "erase",
                                                 "save", "register", "yes",  "cancel", "close"};
// Words of the buttons that close a window without committing.
constexpr std::string_view kCancellingWords[] = {"cancel", "close"};
// Answers to a question asked as a window closes that let it close without
// writing, the first word found the one taken.
constexpr std::string_view kGoAheadWords[] = {"leave", "discard", "don-t", "dont", "ok", "yes", "close"};
// The one answer of a notice.
constexpr std::string_view kAcknowledgingWord = "ok";
// MacRoman's ellipsis.
constexpr char kEllipsis = char(0xC9);

// `word` is already a file word, so only a whole leading word matches: "ok-then" starts with "ok",
// while "okay" does not, because a dash must follow.
bool startsWithWord(const std::string& word, std::string_view first) {
  return word == first || word.starts_with(std::string(first) + "-");
}

template <std::size_t N>
bool startsWithAny(const std::string& title, const std::string_view (&words)[N]) {
  // Titles are compared as file words, so "Cancel" and "CANCEL" both become "cancel", and "Don't"
  // becomes "don-t", the form kGoAheadWords lists.
  std::string word = fileWord(title);
  return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return startsWithWord(word, w); });
}

// A title ending in an ellipsis opens a window that asks before anything
// is done ("Delete...", "Format Card..."): the tour opens it and cancels.
bool asksFirst(const std::string& title) {
  // Either three dots or MacRoman's single ellipsis byte counts.
  return title.ends_with("...") || (!title.empty() && title.back() == kEllipsis);
}

// The centre of a rectangle of the window's content on the screen.
Point onScreen(WindowRef window, const Rect& local) {
  Rect content{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  // Rect's fields run top, left, bottom, right, and Point is {v, h}. With the content at top 40,
  // left 100 and a local rect {10, 20, 30, 60}, the centre is v = 40 + 20 = 60, h = 100 + 40 =
  // 140.
  return {SInt16(content.top + (local.top + local.bottom) / 2), SInt16(content.left + (local.left + local.right) / 2)};
}

TourWindow::Button makeButton(const void* id, std::string title, Point where, bool isDefault, bool isCancel) {
  bool cancels = isCancel || startsWithAny(title, kCancellingWords);
  // A cancelling or default button never opens. "Delete..." opens because it asks first, plain
  // "Delete" does not because it commits, and "Cancel..." does not because it cancels.
  bool opens = !isDefault && !cancels && (asksFirst(title) || !startsWithAny(title, kCommittingWords));
  return {id, std::move(title), where, opens, cancels};
}

}  // namespace

// A Str255 holds its length in byte 0 and that many bytes after it.
std::string pascalText(const Str255 text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

// Each run of characters that are not letters or digits becomes one dash; dashes at the start are
// never added and those at the end are trimmed. "Camera Settings..." gives "camera-settings", and
// a title of only punctuation gives "".
std::string fileWord(const std::string& text) {
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    } else if (!word.empty() && word.back() != '-') {
      word.push_back('-');
    }
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  return word;
}

TourWindow::TourWindow(WindowRef window) : window_(window) {
  if (LWindow* object = LWindow::FetchWindowObject(window)) {
    readPanes(object);
  } else {
    readControls(window);
  }
}

namespace {

// A pop-up one of whose listeners is a multi-panel view chooses its panel.
bool switchesPanels(LPopupButton* popup) {
  // Only a pop-up heard by an LMultiPanelView switches panels; any other pop-up is not a chooser.
  return std::any_of(popup->GetListeners().begin(), popup->GetListeners().end(),
                     [](LListener* listener) { return dynamic_cast<LMultiPanelView*>(listener) != nullptr; });
}

// Anything that is no chooser yields count 0, which readPanes drops. Page controllers, tabs and
// pop-ups are set by value directly, so their choose returns no point to click.
TourWindow::Chooser chooserOf(LPane* pane) {
  if (auto* pages = dynamic_cast<LPageController*>(pane)) {
    return {pages->GetPageCount(), [pages](UInt16 i) { return pages->GetPageTitle(i); },
            [pages](UInt16 i) -> std::optional<Point> {
              pages->SetValue(i);
              return std::nullopt;
            }};
  }
  if (auto* tabs = dynamic_cast<LTabsControl*>(pane)) {
    return {UInt16(tabs->GetTabCount()), [tabs](UInt16 i) { return tabs->GetTabTitle(i); },
            [tabs](UInt16 i) -> std::optional<Point> {
              tabs->SetValue(i);
              return std::nullopt;
            }};
  }
  auto* popup = dynamic_cast<LPopupButton*>(pane);
  if (popup == nullptr || !switchesPanels(popup)) return {};
  return {UInt16(popup->GetMaxValue()),
          [popup](UInt16 i) {
            Str255 text{};
            popup->GetMenuItemText(SInt16(i), text);
            return pascalText(text);
          },
          [popup](UInt16 i) -> std::optional<Point> {
            popup->SetValue(i);
            return std::nullopt;
          }};
}

}  // namespace

void TourWindow::readPanes(LWindow* window) {
  auto* dialog = dynamic_cast<LDialogBox*>(window);
  std::vector<LPane*> panes = {window};
  // Panes are visited breadth-first, outermost first, so choosers arrive in the order the Chooser
  // comment relies on. The index loop is needed because push_back during the walk would invalidate
  // iterators. An invisible pane's sub-panes are never queued.
  for (std::size_t i = 0; i < panes.size(); ++i) {
    LPane* pane = panes[i];
    if (!pane->IsVisible()) continue;
    if (auto* view = dynamic_cast<LView*>(pane)) {
      for (LPane* sub : view->GetSubPanes()) panes.push_back(sub);
    }
    if (Chooser chooser = chooserOf(pane); chooser.count > 1) choosers_.push_back(std::move(chooser));
    bool isButton = dynamic_cast<LPushButton*>(pane) != nullptr || dynamic_cast<LStdButton*>(pane) != nullptr;
    if (!isButton || !pane->IsEnabled()) continue;
    Str255 title{};
    pane->GetDescriptor(title);
    Rect frame{};
    pane->CalcPortFrameRect(frame);
    PaneIDT id = pane->GetPaneID();
    // Only a dialog box names its default and cancel buttons; in any other window both stay false.
    bool isDefault = dialog != nullptr && id == dialog->GetDefaultButtonID();
    bool isCancel = dialog != nullptr && id == dialog->GetCancelButtonID();
    // The pane pointer is the button's id, stable from one look to the next. window_ is already
    // set by the constructor's initialiser.
    buttons_.push_back(makeButton(pane, pascalText(title), onScreen(window_, frame), isDefault, isCancel));
  }
}

void TourWindow::readControls(WindowRef window) {
  ControlRef defaultButton = nullptr;
  ControlRef cancelButton = nullptr;
  GetWindowDefaultButton(window, &defaultButton);
  GetWindowCancelButton(window, &cancelButton);
  for (ControlRef control : platform::controls::listControls(window)) {
    if (!IsControlVisible(control)) continue;
    Boolean isDefault = false;
    // Only push buttons know whether they are the default.
    bool isButton = GetControlData(control, kControlNoPart, kControlPushButtonDefaultTag, sizeof isDefault, &isDefault,
                                   nullptr) == noErr;
    if (isButton && IsControlEnabled(control) && IsControlActive(control) &&
        GetControlHilite(control) < kControlDisabledPart) {
      Str255 title{};
      GetControlTitle(control, title);
      Rect bounds{};
      GetControlBounds(control, &bounds);
      buttons_.push_back(makeButton(control, pascalText(title), onScreen(window, bounds),
                                    isDefault || control == defaultButton, control == cancelButton));
    }
    // Only tabs controls know their tabs' titles.
    ControlTabInfoRec tab{};
    // Tab info for part 1 answers only on a tabs control, whose maximum is its number of tabs; one
    // tab is not a choice.
    if (GetControlData(control, 1, kControlTabInfoTag, sizeof tab, &tab, nullptr) == noErr &&
        GetControl32BitMaximum(control) > 1) {
      choosers_.push_back({UInt16(GetControl32BitMaximum(control)),
                           [control](UInt16 i) {
                             ControlTabInfoRec info{};
                             GetControlData(control, ControlPartCode(i), kControlTabInfoTag, sizeof info, &info,
                                            nullptr);
                             return pascalText(info.name);
                           },
                           [control, window](UInt16 i) -> std::optional<Point> {
                             // A toolbox tab changes only by a click. The tab's point becomes a
                             // zero-size rect whose centre is that same point, which onScreen
                             // moves onto the screen.
                             Point tab = platform::controls::valuePoint(control, i);
                             return onScreen(window, {tab.v, tab.h, tab.v, tab.h});
                           }});
    }
  }
}

const TourWindow::Button* TourWindow::cancelButton() const {
  auto found = std::find_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.cancels; });
  return found == buttons_.end() ? nullptr : &*found;
}

bool TourWindow::looksLikeQuestion() const {
  constexpr std::size_t kMostAnswers = 3;
  // A window with only OK and Cancel and no pages looks like a question; adding a button
  // "Options..." or any chooser means it does not.
  return choosers_.empty() && buttons_.size() <= kMostAnswers &&
         std::none_of(buttons_.begin(), buttons_.end(), [](const Button& b) { return asksFirst(b.title); });
}

const TourWindow::Button* TourWindow::acknowledgeButton() const {
  // A notice is a question with exactly one button, and that button's first word is "ok".
  if (buttons_.size() != 1 || !looksLikeQuestion()) return nullptr;
  const Button& only = buttons_.front();
  return startsWithWord(fileWord(only.title), kAcknowledgingWord) ? &only : nullptr;
}

const TourWindow::Button* TourWindow::goAheadButton() const {
  // The word list is the outer loop, so the order of the words decides, not the order of the
  // buttons: with "OK" before "Leave" on screen, Leave is still the one returned.
  for (std::string_view word : kGoAheadWords) {
    for (const Button& button : buttons_) {
      if (startsWithWord(fileWord(button.title), word)) return &button;
    }
  }
  return nullptr;
}

}  // namespace sim::host
