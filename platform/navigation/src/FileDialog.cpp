/*
 * Builds a modal open, choose or save window out of standard controls (path pop-up, a user-pane
 * list, a scroll bar, a name field for save, and two buttons) and runs it through modalLoop until
 * done_ is set. The Browser holds the current folder's filtered entries. showFolder re-reads the
 * folder and resets the scroll bar and path menu. select keeps selected_, the scroll position, the
 * name field and the action button's hiliting in step. Clicks and keys all lead to select,
 * showFolder or confirm, and confirm either enters a folder or records outcome_ and ends the loop.
 * While run is going, the file-level pointer shown lets shownEntryPoint find an item's row in
 * global coordinates.
 */
#include "FileDialog.h"

#include <algorithm>
#include <utility>

#include "ControlDefinitions.h"
#include "ModalLoop.h"
#include "Sound.h"
#include "platform/PascalString.h"
#include "platform/controls/ContentClicks.h"
#include "platform/navigation/FileDialogGeometry.h"
#include "platform/quickdraw/Screen.h"
#include "platform/windows/Screen.h"

namespace platform::navigation {
namespace {

constexpr short kWidth = 440;
constexpr short kHeight = 300;
// With kListBox 160 pixels tall less a 1-pixel frame at top and bottom, 16-pixel rows give
// visibleRows = (160 - 2) / 16 = 9.
constexpr short kRowHeight = 16;
constexpr MenuID kPathMenuID = 32001;
// Two clicks on the same row at most this many ticks apart (half a second at 60 ticks per second)
// count as a double click.
constexpr UInt32 kDoubleClickTicks = 30;
// Character codes taken from the event message, not key codes.
constexpr unsigned char kReturn = 13, kEnter = 3, kEscape = 27, kUpArrow = 30, kDownArrow = 31;

// Top, left, bottom, right in window-local coordinates: 400 wide and 160 tall, with the 16-pixel
// scroll bar placed just right of it.
constexpr Rect kListBox = {60, 12, 220, 412};

// The dialog on show (one at a time: they are modal).
FileDialog* shown = nullptr;

// Copies the text so it gets a terminating null. The caller owns the returned string, and each
// caller here releases it with CFRelease.
CFStringRef cf(std::string_view macRoman) {
  std::string text(macRoman);
  return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingMacRoman);
}

// A null or zero-length Pascal string gives the fallback.
std::string pascalOr(ConstStr255Param text, std::string_view fallback) {
  return text && text[0] ? pascalToString(text) : std::string(fallback);
}

// The list and scroll bar carry `this` as their reference (set in build), so their procedures can
// reach the dialog.
FileDialog& dialogOf(ControlRef control) { return *static_cast<FileDialog*>(GetControlReference(control)); }

// A window of the given content size, at `location` or centred as alerts are.
WindowRef newDialogWindow(short width, short height, Point location, SInt16 procID, const std::string& title) {
  // Centred across the screen, with a third of the height left below the menu bar placed above the
  // window; a negative coordinate in `location` (the default is {-1, -1}) keeps this.
  short left = short((quickdraw::kScreenWidth - width) / 2);
  short top = short(windows::kMenuBarHeight + (quickdraw::kScreenHeight - height - windows::kMenuBarHeight) / 3);
  if (location.h >= 0 && location.v >= 0) {
    left = location.h;
    top = location.v;
  }
  Rect bounds = {top, left, short(top + height), short(left + width)};
  Str255 pascalTitle;
  setPascal(pascalTitle, title);
  // Visible at once, in front of other windows, with no close box.
  return NewCWindow(nullptr, &bounds, pascalTitle, true, procID, kFirstWindowOfClass, false, nullptr);
}

ControlRef button(WindowRef window, Rect bounds, const std::string& title) {
  ControlRef control = nullptr;
  CFStringRef text = cf(title);
  CreatePushButtonControl(window, &bounds, text, &control);
  CFRelease(text);
  return control;
}

void makeDefault(ControlRef control) {
  Boolean on = true;
  SetControlData(control, kControlNoPart, kControlPushButtonDefaultTag, sizeof(on), &on);
}

// Return, Enter and Escape as the buttons answer them: a short press is shown.
bool pressButtonByKey(ControlRef control) {
  // An inactive button, including the action button dimmed by refreshButtons, ignores the key, so
  // Return does nothing until a name or selection exists.
  if (!IsControlActive(control) || GetControlHilite(control) == kControlInactivePart) return false;
  HiliteControl(control, kControlButtonPart);
  HiliteControl(control, kControlNoPart);
  return true;
}

}  // namespace

// The Browser starts at the start folder but reads nothing until build calls showFolder.
FileDialog::FileDialog(Kind kind, const NavDialogOptions& options, Start start, Filters filters, NavEventUPP eventProc)
    : kind_(kind), browser_(start.vRefNum, start.dirID, filters), eventProc_(eventProc) {
  build(options, start.item);
}

// If the window could not be made, build returned before creating the menu, so both may be null
// here.
FileDialog::~FileDialog() {
  if (window_) DisposeWindow(window_);
  if (pathMenu_) DisposeMenu(pathMenu_);
}

void FileDialog::build(const NavDialogOptions& options, const std::string& name) {
  bool save = kind_ == Kind::save;
  const char* title = save ? "Save" : kind_ == Kind::open ? "Open" : "Choose a File";
  const char* action = save ? "Save" : kind_ == Kind::open ? "Open" : "Choose";
  window_ = newDialogWindow(kWidth, kHeight, options.location, movableDBoxProc, pascalOr(options.windowTitle, title));
  // On failure every control stays null and run answers nullopt.
  if (!window_) return;
  SetPortWindowPort(window_);
  ControlRef text = nullptr;
  if (options.message[0]) {
    Rect r = {10, 12, 28, 428};
    CFStringRef message = cf(pascalToString(options.message));
    CreateStaticTextControl(window_, &r, message, nullptr, &text);
    CFRelease(message);
  }
  // Inserted as a hierarchical menu so the pop-up button can find it by kPathMenuID; refreshPath
  // fills it.
  pathMenu_ = NewMenu(kPathMenuID, nullptr);
  InsertMenu(pathMenu_, hierMenu);
  Rect r = {32, 12, 52, 300};
  CreatePopupButtonControl(window_, &r, nullptr, kPathMenuID, false, 0, teFlushLeft, normal, &path_);
  r = kListBox;
  // The list is a user pane whose draw procedure calls drawList; the captureless lambdas convert
  // to plain function pointers.
  CreateUserPaneControl(window_, &r, 0, &list_);
  SetControlReference(list_, this);
  ControlUserPaneDrawUPP draw = [](ControlRef c, SInt16) { dialogOf(c).drawList(); };
  SetControlData(list_, kControlNoPart, kControlUserPaneDrawProcTag, sizeof(draw), &draw);
  r = {kListBox.top, kListBox.right, kListBox.bottom, short(kListBox.right + 16)};
  // Maximum starts at 0 until showFolder sets it; with live tracking the action procedure redraws
  // the list as the thumb moves.
  CreateScrollBarControl(
      window_, &r, 0, 0, 0, visibleRows(), true, [](ControlRef c, ControlPartCode) { dialogOf(c).scrolled(); },
      &scrollBar_);
  SetControlReference(scrollBar_, this);
  if (save) {
    r = {232, 12, 250, 60};
    CFStringRef label = cf("Name:");
    CreateStaticTextControl(window_, &r, label, nullptr, &text);
    CFRelease(label);
    r = {230, 62, 252, 300};
    CFStringRef first = cf(name);
    CreateEditTextControl(window_, &r, first, false, false, nullptr, &name_);
    CFRelease(first);
    // Typing goes straight into the name field.
    SetKeyboardFocus(window_, name_, kControlEditTextPart);
  }
  cancel_ = button(window_, {264, 250, 284, 330}, pascalOr(options.cancelButtonLabel, "Cancel"));
  action_ = button(window_, {264, 340, 284, 420}, pascalOr(options.actionButtonLabel, action));
  makeDefault(action_);
  // Control IDs for people and scripts that look for them.
  const ControlRef byID[] = {path_, list_, scrollBar_, name_, action_, cancel_};
  // IDs 1 to 6 follow the order of byID, matching the header's constants; name_ is null outside
  // save and gets no ID.
  for (SInt32 id = 1; id <= SInt32(std::size(byID)); ++id) {
    ControlID controlID{kFileDialogSignature, id};
    if (byID[id - 1]) SetControlID(byID[id - 1], &controlID);
  }
  // In save the start name is already in the field, so nothing is selected; open and choose select
  // the start item if it is listed.
  showFolder(browser_.folder(), save ? std::string() : name);
}

std::optional<Outcome> FileDialog::run() {
  if (!window_) return std::nullopt;
  // The previous pointer is kept and restored, so shownEntryPoint answers for this dialog only
  // while its loop runs.
  FileDialog* outer = std::exchange(shown, this);
  modalLoop(window_, eventProc_, nullptr, [&](EventRecord& e) {
    handle(e);
    return done_;
  });
  shown = outer;
  // Only confirm sets outcome_, so Cancel leaves nullopt.
  return outcome_;
}

std::optional<Point> FileDialog::rowPoint(std::string_view name) const {
  // Example: item index 12 with the scroll bar at 5 is row 7, whose middle is v = 60 + 1 + 7*16 +
  // 8 = 181, h = 12 + 40 = 52.
  int row = browser_.indexOf(std::string(name)) - GetControlValue(scrollBar_);
  if (row < 0 || row >= visibleRows() || browser_.indexOf(std::string(name)) < 0) return std::nullopt;
  return Point{short(kListBox.top + 1 + row * kRowHeight + kRowHeight / 2), short(kListBox.left + 40)};
}

std::optional<Point> shownEntryPoint(std::string_view name) {
  if (!shown) return std::nullopt;
  auto local = shown->rowPoint(name);
  if (!local) return std::nullopt;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // LocalToGlobal works in the current port, so the dialog's port is set for it and the caller's
  // port restored.
  SetPortWindowPort(shown->window());
  LocalToGlobal(&*local);
  SetPort(saved);
  return local;
}

Rect FileDialog::listRect() const { return kListBox; }

int FileDialog::visibleRows() const { return (kListBox.bottom - kListBox.top - 2) / kRowHeight; }

void FileDialog::handle(EventRecord& e) {
  // Update events never get here: modalLoop handles them.
  if (e.what == mouseDown) click(e);
  if (e.what == keyDown || e.what == autoKey) key(e);
}

void FileDialog::click(const EventRecord& e) {
  WindowRef hit = nullptr;
  WindowPartCode part = FindWindow(e.where, &hit);
  if (hit != window_) {
    // Clicks outside the dialog only beep.
    SysBeep(1);  // the dialog is modal
    return;
  }
  if (part == inDrag) {
    Rect limit;
    GetRegionBounds(GetGrayRgn(), &limit);
    DragWindow(window_, e.where, &limit);
    return;
  }
  if (part != inContent) return;
  Point local = e.where;
  GlobalToLocal(&local);
  Rect list = listRect();
  // The list is a user pane without its own tracking, so its clicks are handled here before
  // clickContent.
  if (PtInRect(local, &list)) {
    clickList(local, e.when);
    return;
  }
  controls::ContentClick clicked = controls::clickContent(window_, e);
  if (!clicked.part) return;
  if (clicked.control == cancel_) done_ = true;
  if (clicked.control == action_) confirm();
  if (clicked.control == path_) {
    auto chain = browser_.ancestors();
    std::size_t chosen = std::size_t(GetControlValue(path_));
    // Menu items follow ancestors in order, the current folder first, so item n is chain[n-1];
    // item 1 re-reads the current folder.
    if (chosen >= 1 && chosen <= chain.size()) showFolder(chain[chosen - 1].first, {});
  }
}

void FileDialog::clickList(Point where, UInt32 when) {
  // Example: a click at v = 100 with the scroll bar at 3 gives row 3 + (100 - 61) / 16 = 5; a
  // click below the last entry clears the selection.
  int row = GetControlValue(scrollBar_) + (where.v - kListBox.top - 1) / kRowHeight;
  if (row < 0 || row >= int(browser_.entries().size())) {
    select(-1);
    return;
  }
  // showFolder resets lastClickRow_, so a click in a new folder cannot pair with one made before
  // it.
  bool doubleClick = row == lastClickRow_ && when - lastClickWhen_ <= kDoubleClickTicks;
  lastClickRow_ = row;
  lastClickWhen_ = when;
  select(row);
  // The release belongs to this click (each pass blocks until something changes).
  while (WaitMouseUp()) continue;
  // The double click confirms only after the release, so the next folder or the caller never sees
  // this mouse-up.
  if (doubleClick) confirm();
}

void FileDialog::key(const EventRecord& e) {
  auto c = static_cast<unsigned char>(e.message & charCodeMask);
  // Escape and Command-period both cancel, as long as Cancel is active.
  if (c == kEscape || ((e.modifiers & cmdKey) && c == '.')) {
    if (pressButtonByKey(cancel_)) done_ = true;
  } else if (c == kReturn || c == kEnter) {
    if (pressButtonByKey(action_)) confirm();
  } else if (c == kUpArrow || c == kDownArrow) {
    int count = int(browser_.entries().size());
    if (count == 0) return;
    // With no selection, Down starts at the first row and Up at the last; the clamp stops at the
    // ends, so Up on row 0 stays on 0.
    int row = selected_ < 0 ? (c == kDownArrow ? 0 : count - 1) : selected_ + (c == kDownArrow ? 1 : -1);
    select(std::clamp(row, 0, count - 1));
  } else if (name_) {
    HandleControlKey(name_, SInt16((e.message & keyCodeMask) >> 8), SInt16(c), e.modifiers);
    refreshButtons();
  }
}

void FileDialog::confirm() {
  const auto& entries = browser_.entries();
  // In open and choose, confirming a folder enters it rather than returning it.
  if (kind_ != Kind::save) {
    if (selected_ < 0) return;
    const Entry& entry = entries[std::size_t(selected_)];
    if (entry.isFolder) {
      showFolder(entry.dirID, {});
    } else {
      outcome_ = Outcome{browser_.specOf(entry.name), false};
      done_ = true;
    }
    return;
  }
  std::string name = typedName();
  if (name.empty()) return;
  int index = browser_.indexOf(name);
  // A typed name matching a listed folder enters that folder instead of saving over it.
  if (index >= 0 && entries[std::size_t(index)].isFolder) {
    showFolder(entries[std::size_t(index)].dirID, {});
    return;
  }
  FSSpec spec;
  Str255 pascalName;
  setPascal(pascalName, name);
  OSErr status = FSMakeFSSpec(browser_.volume(), browser_.folder(), pascalName, &spec);
  // fnfErr still fills the spec, naming a new file; noErr means the file exists and needs the
  // replace question, which marks the outcome replacing.
  if (status == fnfErr) {
    outcome_ = Outcome{spec, false};
    done_ = true;
  } else if (status == noErr) {
    if (askReplace(name)) {
      outcome_ = Outcome{spec, true};
      done_ = true;
    }
  } else {
    SysBeep(1);  // a name the File Manager refuses (too long, or with a colon)
  }
}

void FileDialog::select(int row) {
  selected_ = row;
  if (row >= 0) {
    int top = GetControlValue(scrollBar_);
    // Scrolls just enough to bring the row into view: with 9 visible rows and the top at 0, row 10
    // sets the value to 2, making it the last visible row.
    if (row < top) SetControlValue(scrollBar_, SInt16(row));
    if (row >= top + visibleRows()) SetControlValue(scrollBar_, SInt16(row - visibleRows() + 1));
    const Entry& entry = browser_.entries()[std::size_t(row)];
    // Choosing a file in save copies its name into the field; folders leave the field alone.
    if (name_ && !entry.isFolder) {
      CFStringRef text = cf(entry.name);
      SetControlData(name_, kControlNoPart, kControlEditTextCFStringTag, sizeof(text), &text);
      CFRelease(text);
    }
  }
  Draw1Control(list_);
  refreshButtons();
}

void FileDialog::showFolder(SInt32 dirID, const std::string& selectName) {
  browser_.enter(dirID);
  selected_ = -1;
  lastClickRow_ = -1;
  // The scroll bar's value is the top row, so its maximum is entries minus visible rows: 20
  // entries give 11, and fewer than 9 give 0. It is set before select, which may scroll to the
  // chosen row.
  SetControlMaximum(scrollBar_, SInt16(std::max(0, int(browser_.entries().size()) - visibleRows())));
  SetControlValue(scrollBar_, 0);
  refreshPath();
  int index = selectName.empty() ? -1 : browser_.indexOf(selectName);
  select(index);
}

void FileDialog::refreshPath() {
  while (CountMenuItems(pathMenu_) > 0) DeleteMenuItem(pathMenu_, 1);
  for (const auto& [dirID, name] : browser_.ancestors()) {
    Str255 text;
    setPascal(text, name);
    AppendMenuItemText(pathMenu_, text);
  }
  // At least 1 even when ancestors is empty (an unreadable folder); value 1 is the current folder.
  SetControlMaximum(path_, SInt16(std::max<UInt16>(CountMenuItems(pathMenu_), 1)));
  SetControlValue(path_, 1);
}

void FileDialog::refreshButtons() {
  // Save needs a non-empty typed name; open and choose need a selected row.
  bool ready = kind_ == Kind::save ? !typedName().empty() : selected_ >= 0;
  HiliteControl(action_, ready ? kControlNoPart : kControlInactivePart);
}

std::string FileDialog::typedName() const {
  char text[256] = {};
  Size size = 0;
  GetControlData(name_, kControlNoPart, kControlEditTextTextTag, sizeof(text) - 1, text, &size);
  // The clamp keeps the copy within the 255 bytes read, whatever size GetControlData reports.
  return std::string(text, std::size_t(std::clamp<Size>(size, 0, sizeof(text) - 1)));
}

void FileDialog::drawList() {
  Rect box = kListBox;
  EraseRect(&box);
  FrameRect(&box);
  const auto& entries = browser_.entries();
  int top = GetControlValue(scrollBar_);
  constexpr RGBColor kBlack{0, 0, 0};
  constexpr RGBColor kGray{0x8000, 0x8000, 0x8000};
  // Stops at whichever comes first, the last visible row or the last entry.
  for (int i = 0; i < visibleRows() && top + i < int(entries.size()); ++i) {
    const Entry& entry = entries[std::size_t(top + i)];
    Rect row = {short(box.top + 1 + i * kRowHeight), short(box.left + 1), short(box.top + 1 + (i + 1) * kRowHeight),
                short(box.right - 1)};
    // Files cannot be chosen in the save dialog: they show in gray.
    RGBForeColor(kind_ == Kind::save && !entry.isFolder ? &kGray : &kBlack);
    // Folders get a trailing marker character so they can be told from files.
    std::string text = entry.isFolder ? entry.name + " \xC8" : entry.name;
    MoveTo(short(row.left + 6), short(row.bottom - 4));
    DrawText(text.data(), 0, short(text.size()));
    RGBForeColor(&kBlack);
    // Inverting after the text is drawn shows the selected row as white text on black.
    if (top + i == selected_) InvertRect(&row);
  }
}

// The value is already the new top row; redrawing the list is all that is needed.
void FileDialog::scrolled() { Draw1Control(list_); }

bool FileDialog::askReplace(const std::string& name) {
  // Centred, with no title, as a second modal window above the dialog.
  WindowRef ask = newDialogWindow(360, 100, {-1, -1}, dBoxProc, {});
  if (!ask) return false;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(ask);
  Rect r = {12, 16, 60, 344};
  ControlRef text = nullptr;
  CFStringRef question = cf("\xD2" + name + "\xD3 already exists. Do you want to replace it?");
  CreateStaticTextControl(ask, &r, question, nullptr, &text);
  CFRelease(question);
  ControlRef cancel = button(ask, {68, 170, 88, 250}, "Cancel");
  ControlRef replace = button(ask, {68, 260, 88, 340}, "Replace");
  makeDefault(replace);
  bool answer = false;
  // Only Return, Enter, Escape or a click on one of the two buttons ends this loop, and only
  // Replace makes the answer true.
  modalLoop(ask, eventProc_, nullptr, [&](EventRecord& e) {
    if (e.what == keyDown) {
      auto c = static_cast<unsigned char>(e.message & charCodeMask);
      if (c == kReturn || c == kEnter) return answer = pressButtonByKey(replace);
      if (c == kEscape) return pressButtonByKey(cancel);
      return false;
    }
    if (e.what != mouseDown) return false;
    controls::ContentClick clicked = controls::clickContent(ask, e);
    answer = clicked.part && clicked.control == replace;
    return clicked.part != 0 && (clicked.control == replace || clicked.control == cancel);
  });
  // The question's window is disposed before the dialog's port is restored.
  DisposeWindow(ask);
  SetPort(saved);
  return answer;
}

}  // namespace platform::navigation
