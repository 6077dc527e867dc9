// A pane: a rectangle of a window that draws itself and takes clicks, placed
// in its super view's image. Panes are read from the window's PPob stream
// (their record: SPaneInfo.h) and owned by their super view.
#pragma once

#include "LAttachable.h"
#include "LStreamable.h"
#include "MacWindows.h"
#include "SMouseDownEvent.h"
#include "SPaneInfo.h"

class LView;

class LPane : public LStreamable, public LAttachable {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("pane");

  explicit LPane(const SPaneInfo& info);
  explicit LPane(LStream* stream);
  ~LPane() override;

  PaneIDT GetPaneID() const { return mPaneID; }
  void SetPaneID(PaneIDT paneID) { mPaneID = paneID; }
  SInt32 GetUserCon() const { return mUserCon; }
  void SetUserCon(SInt32 userCon) { mUserCon = userCon; }

  LView* GetSuperView() const { return mSuperView; }
  // Moves the pane into `view` (NULL: out of any view), which then owns it.
  virtual void PutInside(LView* view);

  // The toolbox window the pane is in (NULL when in no window).
  WindowRef GetMacWindow() const;

  // Frame: size, and location in the super view's image.
  void GetFrameSize(SInt16& width, SInt16& height) const;
  void GetFrameLocation(SInt32& left, SInt32& top) const;
  const SBooleanRect& GetFrameBinding() const { return mFrameBinding; }
  // The frame in the window's port coordinates.
  bool CalcPortFrameRect(Rect& frame) const;
  virtual void ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh);
  virtual void MoveBy(SInt32 dh, SInt32 dv, bool refresh);
  // Follows a change of its super view's size, as its bindings say.
  virtual void AdaptToSuperFrameSize(SInt16 dWidth, SInt16 dHeight, bool refresh);
  virtual bool PointIsInFrame(SInt32 h, SInt32 v) const;

  // Shown: its own flag and every super view's.
  bool IsVisible() const;
  bool IsVisibleFlagSet() const { return mVisible; }
  virtual void Show();
  virtual void Hide();
  // Enabled: its own flag and every super view's.
  bool IsEnabled() const;
  virtual void Enable();
  virtual void Disable();
  // Active with its window.
  bool IsActive() const { return mActive; }
  virtual void Activate();
  virtual void Deactivate();

  // Sets the window's port with the pane's clipping; false when it cannot
  // draw (no window, not shown).
  bool FocusDraw() const;
  // Draws the pane where it meets `region` (NULL: all of it).
  virtual void Draw(RgnHandle region);
  // Marks its frame for the next update.
  virtual void Refresh();
  virtual void Click(SMouseDownEvent& event);

  // The pane's value and text, for panes that have them.
  virtual SInt32 GetValue() const { return 0; }
  virtual void SetValue(SInt32 value) { static_cast<void>(value); }
  virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
  virtual void SetDescriptor(ConstStr255Param descriptor);

  void FinishCreate() override { FinishCreateSelf(); }

  // Called by the super view as it shows, hides, enables, activates.
  virtual void SuperShow();
  virtual void SuperHide();
  virtual void SuperEnable();
  virtual void SuperDisable();
  virtual void SuperActivate();
  virtual void SuperDeactivate();

 protected:
  virtual void FinishCreateSelf() {}
  virtual void DrawSelf() {}
  virtual void ClickSelf(const SMouseDownEvent& event) { static_cast<void>(event); }
  virtual void ShowSelf() {}
  virtual void HideSelf() {}
  virtual void EnableSelf() {}
  virtual void DisableSelf() {}
  virtual void ActivateSelf() {}
  virtual void DeactivateSelf() {}

 private:
  void Init(const SPaneInfo& info);

  PaneIDT mPaneID = PaneIDT_Undefined;
  SInt32 mUserCon = 0;
  SInt16 mWidth = 0;
  SInt16 mHeight = 0;
  SInt32 mLeft = 0;
  SInt32 mTop = 0;
  SBooleanRect mFrameBinding;
  bool mVisible = true;
  bool mEnabled = true;
  bool mActive = false;
  LView* mSuperView = nullptr;
};
