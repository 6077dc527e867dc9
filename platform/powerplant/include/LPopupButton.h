// A pop-up menu button: a title and a box showing the chosen item of its
// own menu (a copy of a 'MENU' resource, so that editing it changes no other
// pop-up). The value is the chosen item, the range 1 to the item count;
// choosing another item tells the value message. Items may be added,
// removed and renamed at run time; the range follows the menu.
#pragma once

#include "LStdControl.h"
#include "Menus.h"

class LPopupButton : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("popb");

  // LStdControl's record (its kind is ignored: a pop-up; the value is the
  // item shown first, within the record's range, which the menu's then
  // replaces), then the 'MENU' ID
  // s16 (missing: an empty menu) and the title's width in pixels s16 (0: no
  // title).
  explicit LPopupButton(LStream* stream);
  ~LPopupButton() override;

  MenuRef GetMacMenuH() const { return mMenu; }
  SInt16 CountMenuItems() const;
  // Item `item`'s text; empty for an item that does not exist.
  StringPtr GetMenuItemText(SInt16 item, Str255 outText) const;
  // The text of the chosen item.
  StringPtr GetCurrentMenuItemText(Str255 outText) const;

  // Plain texts (no metacharacters). Each edit sets the range to the new
  // item count, so a value past it becomes the last item.
  void AppendMenuItem(ConstStr255Param text);
  void InsertMenuItem(ConstStr255Param text, SInt16 afterItem);
  void DeleteMenuItem(SInt16 item);
  void SetMenuItemText(SInt16 item, ConstStr255Param text);
  // The range 1 to the item count (0 to 0 for an empty menu), after the
  // menu was edited through GetMacMenuH.
  void SetMenuMinMax();

 protected:
  void FinishCreateSelf() override;
  void GetCreationRange(SInt16& outMinimum, SInt16& outMaximum) const override;
  // The same item chosen again tells nothing.
  void HotSpotResult(SInt16 hotSpot) override;

 private:
  void MenuChanged();

  MenuRef mMenu = nullptr;
  SInt16 mTitleWidth = 0;
};
