// A window: the view at the top of a PPob stream, with its toolbox window,
// and a commander under the application (or another super commander).
#pragma once

#include "LCommander.h"
#include "LModelObject.h"
#include "LView.h"
#include "SWindowInfo.h"

class LWindow : public LView, public LCommander, public LModelObject {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("wind");

  LWindow(const SWindowInfo& info, LCommander* superCommander);
  // SWindowInfo's record; a window reads no pane or view record, its frame
  // is its content.
  explicit LWindow(LStream* stream);
  ~LWindow() override;

  // The window of PPob `ppobID`, under `superCommander`, finished and shown
  // when it has windAttr_ShowNew. Throws err_NilPointer when the resource
  // is missing, and what the stream throws.
  static LWindow* CreateWindow(ResIDT ppobID, LCommander* superCommander);
  // The framework window of a toolbox window, or NULL (a window of the host).
  static LWindow* FetchWindowObject(WindowRef macWindow);

  WindowRef GetMacWindowRef() const { return mMacWindow; }
  bool HasAttribute(UInt32 attribute) const { return (mAttributes & attribute) != 0; }
  void SetAttribute(UInt32 attribute) { mAttributes |= attribute; }
  void ClearAttribute(UInt32 attribute) { mAttributes &= ~attribute; }

  // Draws what needs it, between BeginUpdate and EndUpdate.
  void UpdatePort();
  void Refresh() override;
  void Show() override;
  void Hide() override;
  // Brings it to the front and activates it.
  virtual void Select();
  // Closes: Finalize is the owner's; the window deletes itself.
  virtual void DoClose();
  // The close box or the close command.
  virtual void AttemptClose();
  void Activate() override;
  void Deactivate() override;
  // The application leaves and comes back to the front.
  virtual void Suspend();
  virtual void Resume();

  virtual void ClickInContent(const EventRecord& event);
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

 protected:
  void DrawSelf() override;

 private:
  void MakeMacWindow(const SWindowInfo& info);

  WindowRef mMacWindow = nullptr;
  UInt32 mAttributes = 0;
};
