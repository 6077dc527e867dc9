// What the settings tour sees of one window: its push buttons, which of
// them the tour may click and which closes the window, and the controls
// that choose what it shows (its pages and the sub-pages of a page). A
// window with a PowerPlant window object is read from its panes (an
// LPageController, an LTabsControl, a pop-up that switches an
// LMultiPanelView); any other (the library's windows made from nibs and
// dialog resources) from its toolbox controls (a tabs control).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "MacWindows.h"

class LPageController;
class LTabsControl;
class LWindow;

namespace sim::host {

class TourWindow {
 public:
  struct Button {
    const void* id;     // the same button on every look
    std::string title;  // as the button shows it
    Point where;        // its centre on the screen
    bool opens;         // clicked by the tour: it neither commits nor closes
    bool cancels;       // closes the window without committing
  };

  explicit TourWindow(WindowRef window);

  // The visible, enabled push buttons.
  const std::vector<Button>& buttons() const { return buttons_; }
  // The button that closes the window without committing, if any.
  const Button* cancelButton() const;
  // In a notice (an alert whose one answer is OK: "The parameter file could
  // not be saved."), that answer: it only says the message was read, so it
  // closes the notice as Cancel closes a window.
  const Button* acknowledgeButton() const;
  // In a question asked as a window closes ("Leave anyway?"), the answer
  // that lets it close and keeps nothing unwritten from being dropped
  // silently: Leave, Discard, Don't ..., else OK, Yes or Close.
  const Button* goAheadButton() const;

  // A control choosing one of several pages the window shows in one place.
  struct Chooser {
    UInt16 count = 0;
    std::function<std::string(UInt16)> title;
    // Brings page `index` (from 1) to the front; the point to click when
    // that takes a click, as a toolbox tabs control does.
    std::function<std::optional<Point>(UInt16)> choose;
  };
  // Looks like a question (an alert): nothing to choose, at most three
  // buttons and none that opens a window. Opened by a click, its buttons
  // are answers, and every answer but Cancel acts ("Format", "Delete").
  bool looksLikeQuestion() const;

  // The shown choosers of more than one page, outermost first: [0] the
  // window's pages, [1] the sub-pages of the page shown.
  const std::vector<Chooser>& choosers() const { return choosers_; }

 private:
  void readPanes(LWindow* window);
  void readControls(WindowRef window);

  WindowRef window_;
  std::vector<Button> buttons_;
  std::vector<Chooser> choosers_;
};

// A window's or control's title as a string.
std::string pascalText(const Str255 text);
// "Camera Settings..." -> "camera-settings": a text as a part of a file name.
std::string fileWord(const std::string& text);

}  // namespace sim::host
