// A control that a toolbox control of the Control Manager draws and tracks.
// The toolbox control is made when the pane is finished in its window and
// follows the pane's value, range, title, visibility and activity.
#pragma once

#include "Controls.h"
#include "LControl.h"

class LStdControl : public LControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("sctl");

  LStdControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, SInt16 controlKind, ConstStr255Param title);
  // LControl's record, then the control kind (the toolbox procID, s16), the
  // text traits ID (s16) and the title (Pascal string).
  explicit LStdControl(LStream* stream);
  ~LStdControl() override;

  ControlRef GetMacControl() const { return mControl; }
  SInt16 GetControlKind() const { return mControlKind; }
  ResIDT GetTextTraitsID() const { return mTextTraitsID; }

  void SetValue(SInt32 value) override;
  void SetMinValue(SInt32 minValue) override;
  void SetMaxValue(SInt32 maxValue) override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;

 protected:
  // Reads the kind, text traits and title after LControl's record.
  LStdControl(LStream* stream, SInt16 controlKind);
  void SetTextTraitsID(ResIDT textTraitsID) { mTextTraitsID = textTraitsID; }
  // The minimum and maximum the toolbox control is made with (a pop-up's
  // menu and title width); the pane's range is given to it right after.
  virtual void GetCreationRange(SInt16& outMinimum, SInt16& outMaximum) const;
  // For controls that are commanders: whether the toolbox control can take
  // the keyboard focus (made, shown, enabled); giving it the focus on
  // `part`; taking it back when the control still has it.
  bool CanTakeKeyboardFocus() const;
  void TakeKeyboardFocus(ControlPartCode part);
  void ReleaseKeyboardFocus();

  void FinishCreateSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  void ShowSelf() override;
  void HideSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;

 private:
  void SyncRange();

  SInt16 mControlKind;
  ResIDT mTextTraitsID = 0;
  Str255 mTitle{};
  ControlRef mControl = nullptr;
};
