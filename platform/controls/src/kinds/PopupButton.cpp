// Pop-up menu buttons: a title, and a box showing the chosen item that opens
// the menu.
#include "../Create.h"
#include "../Look.h"
#include "../Mouse.h"
#include "../TagData.h"
#include "Kinds.h"

namespace platform::controls {
namespace {

// Width kept at the box's right for the drawn arrow; the item text stops short of it.
constexpr short kArrowWidth = 18;

class PopupButton : public Behaviour {
 public:
  // A menu missing from the menu list is loaded and inserted as a hierarchical one; if it can't be
  // found, menu_ stays null and track reports no part. The range then follows its items and the
  // first item is chosen.
  PopupButton(Control& c, MenuID menuID, short titleWidth) : titleWidth_(titleWidth) {
    menu_ = GetMenuHandle(menuID);
    if (!menu_ && (menu_ = GetMenu(menuID))) InsertMenu(menu_, hierMenu);
    followMenu(c);
    setValue(c, 1);
  }

  void draw(Control& c) override {
    DrawingScope scope(c);
    EraseRect(&c.bounds);
    useInkOf(c);
    Rect title = c.bounds;
    title.right = short(c.bounds.left + titleWidth_);
    if (titleWidth_ > 0) drawLine(c.title, title, teFlushLeft);
    Rect box = boxOf(c);
    // The box loses a pixel at right and bottom so the shadow lines drawn below it stay inside the
    // bounds.
    box.right = short(box.right - 1);
    box.bottom = short(box.bottom - 1);
    FrameRect(&box);
    MoveTo(short(box.left + 1), box.bottom);
    LineTo(box.right, box.bottom);
    LineTo(box.right, short(box.top + 1));
    Str255 item{};
    GetMenuItemText(menu_, short(c.value), item);
    Rect text = inset(box, 6, 1);
    text.right = short(text.right - kArrowWidth);
    drawLine({reinterpret_cast<const char*>(item + 1), item[0]}, text, teFlushLeft);
    drawArrow(box);
    if (pressed(c)) InvertRect(&box);
  }
  ControlPartCode hitTest(Control& c, Point where) override {
    Rect box = boxOf(c);
    return PtInRect(where, &box) ? kControlMenuPart : ControlPartCode(kControlNoPart);
  }
  ControlPartCode track(Control& c, Point, ControlActionUPP) override {
    if (!menu_) return kControlNoPart;
    // The menu may have gained or lost items since the last look, so the range is renewed before
    // its value is shown.
    followMenu(c);
    HiliteControl(toRef(&c), kControlMenuPart);
    Rect box = boxOf(c);
    Point topLeft = globalOf(c, {box.top, box.left});
    // The current item is checked only while the menu is up.
    CheckMenuItem(menu_, short(c.value), true);
    long chosen = PopUpMenuSelect(menu_, topLeft.v, topLeft.h, short(c.value));
    CheckMenuItem(menu_, short(c.value), false);
    // PopUpMenuSelect's low word is the item; zero means nothing was chosen, which leaves the
    // value alone and reports no part.
    if (chosen) setValue(c, chosen & 0xFFFF);
    HiliteControl(toRef(&c), kControlNoPart);
    return chosen ? kControlMenuPart : ControlPartCode(kControlNoPart);
  }
  // Swapping the menu inserts nothing into the menu list; the value range follows the new menu's
  // items.
  OSErr setData(Control& c, ControlPartCode, ResType tag, Size size, const void* data) override {
    if (tag != kControlPopupButtonMenuHandleTag) return errDataNotSupported;
    MenuRef menu = nullptr;
    OSErr status = copyIn(size, data, menu);
    if (status != noErr) return status;
    menu_ = menu;
    followMenu(c);
    c.redraw();
    return noErr;
  }
  OSErr getData(Control&, ControlPartCode, ResType tag, Size room, void* buffer, Size* size) override {
    if (tag == kControlPopupButtonMenuHandleTag) return copyOut(menu_, room, buffer, size);
    if (tag == kControlPopupButtonMenuIDTag) return copyOut(GetMenuID(menu_), room, buffer, size);
    return errDataNotSupported;
  }

 private:
  Rect boxOf(const Control& c) const {
    Rect box = c.bounds;
    box.left = short(box.left + titleWidth_);
    return box;
  }
  // The value ranges over the menu's items.
  void followMenu(Control& c) { setRange(c, 1, std::max<SInt32>(CountMenuItems(menu_), 1)); }
  // A downward triangle of five rows, 11 pixels wide at the top and narrowing by two each row to
  // 3, starting 2 above the middle.
  static void drawArrow(const Rect& box) {
    short middle = short((box.top + box.bottom) / 2 - 2);
    short left = short(box.right - kArrowWidth + 4);
    for (short row = 0; row < 5; ++row) {
      MoveTo(short(left + row), short(middle + row));
      LineTo(short(left + 10 - row), short(middle + row));
    }
  }

  MenuRef menu_ = nullptr;
  short titleWidth_;
};

}  // namespace

std::unique_ptr<Behaviour> popupButton(Control& c, const Initial& initial) {
  return std::make_unique<PopupButton>(c, MenuID(initial.minimum), short(initial.maximum));
}

}  // namespace platform::controls

using namespace platform::controls;

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt16 menuID,
                                  Boolean /*variableWidth*/, SInt16 titleWidth, SInt16 /*titleJustification*/,
                                  Style /*titleStyle*/, ControlRef* outControl) {
  // Value 0, with the menu ID and the title width carried in minimum and maximum; width,
  // justification and style are not used.
  return create(window, boundsRect, popupMenuProc, title, 0, menuID, titleWidth, outControl);
}

MenuRef GetControlPopupMenuHandle(ControlRef control) {
  MenuRef menu = nullptr;
  // Stays null when the data can't be read.
  GetControlData(control, kControlNoPart, kControlPopupButtonMenuHandleTag, sizeof(menu), &menu, nullptr);
  return menu;
}

void SetControlPopupMenuHandle(ControlRef control, MenuRef popupMenu) {
  SetControlData(control, kControlNoPart, kControlPopupButtonMenuHandleTag, sizeof(popupMenu), &popupMenu);
}
