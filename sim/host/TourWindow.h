// What the settings tour sees of one window: its push buttons, which of
// them the tour may click and which closes the window, and its pages. A
// window with a PowerPlant window object is read from its panes (pages on
// an LPageController or LTabsControl); any other (the library's windows
// made from nibs and dialog resources) from its toolbox controls (pages on
// a tabs control).
#pragma once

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
  // In a question asked as a window closes ("Leave anyway?"), the answer
  // that lets it close and keeps nothing unwritten from being dropped
  // silently: Leave, Discard, Don't ..., else OK, Yes or Close.
  const Button* goAheadButton() const;

  UInt16 pageCount() const { return pageCount_; }
  std::string pageTitle(UInt16 page) const;
  // Brings `page` (from 1) to the front; the point to click when that
  // takes a click, as a toolbox tabs control does.
  std::optional<Point> choosePage(UInt16 page);

 private:
  void readPanes(LWindow* window);
  void readControls(WindowRef window);

  WindowRef window_;
  std::vector<Button> buttons_;
  UInt16 pageCount_ = 0;
  LPageController* pageController_ = nullptr;
  LTabsControl* tabs_ = nullptr;
  ControlRef toolboxTabs_ = nullptr;
};

// "Camera Settings..." -> "camera-settings": a text as a part of a file name.
std::string fileWord(const std::string& text);

}  // namespace sim::host
