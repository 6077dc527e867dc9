// One open or save dialog on the screen, and its modal loop.
#pragma once

#include <optional>
#include <string>

#include "Browser.h"
#include "Controls.h"
#include "Menus.h"

namespace platform::navigation {

enum class Kind { open, choose, save };

struct Outcome {
  FSSpec spec;
  bool replacing = false;
};

class FileDialog {
 public:
  // Where it starts: the folder, the item to select (open) or the name (save).
  struct Start {
    SInt16 vRefNum;
    SInt32 dirID;
    std::string item;
  };

  FileDialog(Kind kind, const NavDialogOptions& options, Start start, Filters filters, NavEventUPP eventProc);
  ~FileDialog();
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // Runs until the person confirms (the outcome) or cancels (nullopt).
  std::optional<Outcome> run();

  // For the list's and scroll bar's procedures.
  void drawList();
  void scrolled();
  // The middle of the row showing that item (window's local coordinates).
  std::optional<Point> rowPoint(std::string_view name) const;
  WindowRef window() const { return window_; }

 private:
  void build(const NavDialogOptions& options, const std::string& name);
  void handle(EventRecord& e);
  void click(const EventRecord& e);
  void clickList(Point where, UInt32 when);
  void key(const EventRecord& e);
  void confirm();
  void select(int row);
  void showFolder(SInt32 dirID, const std::string& selectName);
  void refreshPath();
  void refreshButtons();
  std::string typedName() const;
  bool askReplace(const std::string& name);
  Rect listRect() const;
  int visibleRows() const;

  Kind kind_;
  Browser browser_;
  NavEventUPP eventProc_;
  WindowRef window_ = nullptr;
  ControlRef path_ = nullptr;
  ControlRef list_ = nullptr;
  ControlRef scrollBar_ = nullptr;
  ControlRef name_ = nullptr;
  ControlRef action_ = nullptr;
  ControlRef cancel_ = nullptr;
  MenuRef pathMenu_ = nullptr;
  int selected_ = -1;
  int lastClickRow_ = -1;
  UInt32 lastClickWhen_ = 0;
  bool done_ = false;
  std::optional<Outcome> outcome_;
};

}  // namespace platform::navigation
