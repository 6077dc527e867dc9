// setui_r210's personal-function window (PPob 2100, class 'PFnc'): the
// camera's personal functions as control groups on the pages of a
// multi-panel view, their summary on the last page, pfd files to save them
// to and load them from, and Apply or OK to write them to the camera.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "DriverTables.h"
#include "LListener.h"
#include "LWindow.h"
#include "URegistrar.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/older/PFnWindowParts.h"
#include "setui/older/R210PFnData.h"

class LMultiPanelView;
class LPushButton;
class LTextEditView;

namespace setui {
class OrvaEditText;
}

namespace setui::r210 {

inline constexpr ResIDT kPersonalFncWinID = 2100;
// The names of the processing-parameter sets and PC white-balance registers.
inline constexpr ResIDT kDevelopSetNames = 304;
inline constexpr ResIDT kWhiteBalanceRegisterNames = 305;

// How the window reaches the camera and the run's result: the application's
// table (NULL: none; a NULL slot answers 7) and where a failed call's status
// goes (the plug-in's gCameraIdleResult).
struct PersonalFncDriver {
  const camlink::dsEXPBASEAPI_FUNCTBL* table = nullptr;
  std::function<void(UInt32 result)> setResult;
};

class CPersonalFncWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("PFnc");
  // View states: what was read (or reset to), and changed since.
  static constexpr SInt16 kViewAsRead = 1;
  static constexpr SInt16 kViewChanged = 2;

  CPersonalFncWin(LStream* stream, PersonalFncDriver driver);

  // Reads the white-balance registers, the processing sets and the personal
  // functions and shows them: true when the window may be shown; on false
  // the failure has shown its alert, stored its status and quit.
  bool Setup();

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void ClickInContent(const EventRecord& event) override;

  // Loads a pfd file: 0, or 96 after its alert (the window keeps its values).
  UInt32 Open(const FSSpec& file);
  // Writes the items to a pfd file: 0, or the file system's error.
  OSErr Save(const FSSpec& file);
  // The open dialog shows folders, files of type '.PFD' and names ending
  // in ".pfd" in any case.
  static Boolean PFnFileFilter(AEDesc* item, void* info, void* callBackUD, NavFilterModes filterMode);

  const PFnItems& GetItems() const { return mItems; }
  SInt16 GetViewState() const { return mViewState; }
  // The current file, when there is one.
  std::optional<FSSpec> GetCurrentFile() const;

 protected:
  void FinishCreateSelf() override;

 private:
  // The camera.
  UInt32 OnGetWhiteBalanceParameters();
  UInt32 OnGetDevelopParam();
  UInt32 OnGetPersonalFunctionSetting();
  UInt32 OnSetPersonalFunctionSetting();
  // Stores a failed call's status, shows its alert and quits; false.
  bool Failed(UInt32 status);
  // Appends item `index` of STR# `list` to the menu of `pane`.
  void SetPopupItems_pfn25(SInt16 index, PaneIDT pane, ResIDT list);

  // The items and their controls.
  void MakeNewPfn();
  void SendPfnMessage();
  bool Pfn5_Filter(MessageT message);
  void Changed();
  void ControlApplyButton();
  void ControlSaveAsButton();
  void CombinationTextOut();

  // The buttons.
  void DoGetSet();
  void DoApply();
  void DoReset();
  void DoOpen();
  void DoSave();
  void DoSaveAs();

  void Alert(SInt16 item, std::string_view argument = {});

  PersonalFncDriver mDriver;
  PFnItems mItems;
  LTextEditView* mSummary = nullptr;
  LMultiPanelView* mPanels = nullptr;
  OrvaEditText* mFn20 = nullptr;
  OrvaEditText* mFn23[3] = {};
  LPushButton* mApply = nullptr;
  LPushButton* mSave = nullptr;
  SInt16 mViewState = kViewAsRead;
  bool mFileShown = false;
  bool mHasFile = false;
  FSSpec mFile{};
  RememberedFile mLastLocation;
  UInt16 mAFModeWord = kInitialAFModeWord;
  bool mReadOnly = false;
  bool mShowingItems = false;  // SendPfnMessage is at work
};

// Registers the window; each window built takes the driver kDriverOf answers.
template <PersonalFncDriver (*kDriverOf)()>
void RegisterPersonalFncWin() {
  RegisterPFnWindowPanes();
  URegistrar::RegisterClass(CPersonalFncWin::class_ID,
                            [](LStream* stream) -> LStreamable* { return new CPersonalFncWin(stream, kDriverOf()); });
}

}  // namespace setui::r210
