// setui_r210's processing-parameter windows. The processing-parameter
// window (PPob 2200, class 'DPrm') shows each set the camera holds on a tab
// with five pop-up menus, adds sets that do not exist yet (the add-set
// window, PPob 2201, 'SSet', chooses one when several are missing),
// deletes sets (changing personal function 25 first when it selects the
// set) and writes the set on show after the confirmation window (PPob 2203,
// 'Conf') named it. It builds those two and the user tone-curve window
// (PPob 2202) when it is built; they go with it.
#pragma once

#include <array>
#include <string>

#include "DriverRecords.h"
#include "LListener.h"
#include "LWindow.h"
#include "URegistrar.h"
#include "setui/older/WindowDriver.h"

class LControl;
class LPageController;
class LPopupButton;
class LTextColumn;

namespace setui::older {
class CUsrGammaTableWin;
}

namespace setui::r210 {

inline constexpr ResIDT kDevelopmentParamWinID = 2200;
inline constexpr ResIDT kSelectAddSetWinID = 2201;
inline constexpr ResIDT kConfirmWinID = 2203;
inline constexpr UInt32 kDevelopSets = 3;

// A set as the window keeps it.
struct DevelopSetEntry {
  UInt32 setNumber = 0;
  bool modified = false;  // changed here and not yet written
  bool defined = false;   // shown as a tab
  bool inCamera = false;  // the camera holds it
  std::array<UInt32, 5> items{};  // of pop-ups 220 to 224
};

// Set numbers in ascending order, 0 for none (the tab table, the add list).
using SetList = std::array<UInt32, kDevelopSets>;

// The set's name, then the texts of the five chosen items.
using DevelopTexts = std::array<std::string, 6>;

class CSelectAddSetWin;
class ConfirmWin;

class CDevelopmentParamWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("DPrm");

  CDevelopmentParamWin(LStream* stream, older::WindowDriver driver);

  // Reads the personal functions and the three sets and shows the first
  // tab: true when the window may be shown; on false the failure has
  // stored its status, shown its alert and quit.
  bool SetUp();

  // For the add-set and confirmation windows.
  UInt16 GetRestSetCount() const { return mUndefinedCount; }
  SInt32 GetIndexFromRestTable(UInt16 i) const;
  void GetNewSetsData(UInt32 set);
  void SettingWindow(UInt32 tab);
  void GetShowData(DevelopTexts& text);
  void DoSetToCamera();

  const DevelopSetEntry& GetSetEntry(UInt32 set) const { return mSets.at(set); }
  CSelectAddSetWin* GetAddSetWindow() const { return mAddSet; }
  ConfirmWin* GetConfirmation() const { return mConfirmation; }
  older::CUsrGammaTableWin* GetToneCurveWindow() const { return mToneCurve; }

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void Activate() override;
  void Deactivate() override;

 protected:
  void FinishCreateSelf() override;

 private:
  // The camera; a failure takes the failure path and is answered.
  UInt32 OnGetPersonalFunctionSetting();
  UInt32 OnSetPersonalFunctionSetting();
  UInt32 OnGetDevelopParam(UInt32 set);
  UInt32 OnSetDevelopParam(UInt32 set);
  // Stores the status, shows its alert and quits; answers the status.
  UInt32 Failed(UInt32 status);

  // The set of the tab on show, -1 for none.
  SInt32 GetIndexForSet() const;
  void SetTabInPcl();
  void SetPopupValue(UInt32 set);
  void SetControlStatus();
  void GetValueFromPopupButton(MessageT message);
  void DoAddSet();
  void DoDeleteSet();
  void DoCloseDialog();
  void DoOpenGammaTable();
  void DoSetAtCamera();
  // 1: personal function 25 does not select the set; 2: it did and now
  // selects the standard parameters (the person agreed); 3: keep the set.
  UInt32 CheckPF25(UInt32 set);
  MessageT AskQuestion(SInt16 item, const std::string& argument = {});

  older::WindowDriver mDriver;
  bool mCanAdd = true;
  bool mHasSets = false;
  UInt16 mUndefinedCount = kDevelopSets;
  older::CUsrGammaTableWin* mToneCurve = nullptr;
  CSelectAddSetWin* mAddSet = nullptr;
  ConfirmWin* mConfirmation = nullptr;
  LPageController* mTabs = nullptr;
  LControl* mClose = nullptr;
  LPane* mText = nullptr;
  LPane* mView = nullptr;
  camlink::dsPERSONAL_FUNCTION_SETTING mPersonalFunctions{};
  std::array<DevelopSetEntry, kDevelopSets + 1> mSets{};  // entry 0 unused
  SetList mTabTable{};
  SetList mAddList{};
};

class CSelectAddSetWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("SSet");

  explicit CSelectAddSetWin(LStream* stream);

  void SetUp(CDevelopmentParamWin* owner) { mOwner = owner; }
  // One row per undefined set, in ascending order.
  void SetShowData(const SetList& list);

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;

 private:
  void DoSelect();
  void DoButtonOk();
  void ControlOKButton();

  bool mOK = false;
  LTextColumn* mRows = nullptr;
  CDevelopmentParamWin* mOwner = nullptr;
  SetList mList{};
};

class ConfirmWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("Conf");

  explicit ConfirmWin(LStream* stream);

  void SetUp(CDevelopmentParamWin* owner) { mOwner = owner; }
  // The owner's set and items into the six static texts.
  void SetStaticText();

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  void FinishCreateSelf() override;

 private:
  CDevelopmentParamWin* mOwner = nullptr;
};

// Registers the three windows; the processing-parameter window takes the
// driver kDriverOf answers.
void RegisterDevelopmentParamWindowPanes();
template <older::WindowDriver (*kDriverOf)()>
void RegisterDevelopmentParamWindows() {
  RegisterDevelopmentParamWindowPanes();
  URegistrar::RegisterClass(CDevelopmentParamWin::class_ID, [](LStream* stream) -> LStreamable* {
    return new CDevelopmentParamWin(stream, kDriverOf());
  });
}

}  // namespace setui::r210
