// setui_r220's processing-parameter windows: the parameter window (PPob
// 700, class 'DPrm') shows the camera's three parameter sets on three tabs,
// five pop-up menus each, and writes the set on show after its
// confirmation (PPob 701, class 'Conf') named the set and the chosen items.
// Both are built hidden with the main camera window, with the tone-curve
// window (PPob 702) the parameter window opens; they are only shown and
// hidden until the run ends.
#pragma once

#include <array>
#include <string>

#include "DriverRecords.h"
#include "LDialogBox.h"
#include "URegistrar.h"
#include "setui/common/RecordDriver.h"

class LPageController;
class LPushButton;
class LStdPopupMenu;

namespace setui::older {
class CR220ToneCurveWin;
}

namespace setui::r220 {

inline constexpr ResIDT kParamWinID = 700;
inline constexpr ResIDT kParamConfWinID = 701;
// The names of the three sets.
inline constexpr ResIDT kParamSetNames = 700;
inline constexpr UInt32 kParamSets = 3;

// What the windows answer besides the driver's status.
constexpr UInt32 kParamRefused = 96;   // a value outside its range
constexpr UInt32 kParamNoTable = 98;   // no driver table
constexpr UInt32 kParamNoSuchSet = 99;  // a tab or set past 1 to 3

// The set's name, then the texts of the five chosen items.
using ParamTexts = std::array<std::string, 6>;

class CR220ParamConfWin;

class CR220ParamWin : public LDialogBox {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("DPrm");

  CR220ParamWin(LStream* stream, RecordDriver driver);

  // Reads the three sets and shows set 1 with nothing modified: 0, or the
  // status of the failure (the caller ends the run).
  UInt32 InitializeData();
  // For the confirmation: the set on show and its chosen items.
  UInt32 GetTextData(ParamTexts& text) const;
  // The confirmation's Set: writes the set on show and reads it back.
  UInt32 ApplyToCameraConf();

  const camlink::dsDEVELOP_PARAM_SETTING& GetSet(UInt32 set) const { return mSets.at(set - 1).record; }
  bool IsModified(UInt32 set) const { return mSets.at(set - 1).modified; }
  CR220ParamConfWin* GetConfirmation() const { return mConfirmation; }
  older::CR220ToneCurveWin* GetToneCurveWindow() const { return mToneCurve; }

  void ListenToMessage(MessageT message, void* ioParam) override;
  void Suspend() override;
  void Resume() override;

 protected:
  void FinishCreateSelf() override;

 private:
  struct SetEntry {
    camlink::dsDEVELOP_PARAM_SETTING record{};
    bool modified = false;
  };

  UInt32 OnGetDevelopParam(UInt32 set);
  UInt32 OnSetDevelopParam(UInt32 set);
  UInt32 SetValueToControl(UInt32 tab);
  UInt32 GetValueForControl(UInt32 tab);
  UInt32 Status_ApplyToCameraButton(UInt32 tab);
  // The tab on show (1 to 3), 0 for none.
  UInt32 CurrentTab() const;
  UInt32 DoPageController();
  UInt32 DoPopupMenu();
  UInt32 DoToneCurve();
  void DoApplyToCamera();
  void DoOpenGammaTable();
  void DoCloseDialog();
  void InvalidParamDialog();
  void CommunicationError(UInt32 status);

  RecordDriver mDriver;
  std::array<SetEntry, kParamSets> mSets{};
  LPageController* mTabs = nullptr;
  std::array<LStdPopupMenu*, 5> mPopups{};
  LPushButton* mApply = nullptr;
  older::CR220ToneCurveWin* mToneCurve = nullptr;
  CR220ParamConfWin* mConfirmation = nullptr;
  // The tab whose set the pop-ups show, and the tone-curve item last
  // accepted: what a switch keeps and a refused curve goes back to.
  UInt32 mShownTab = 1;
  SInt32 mToneCurveItem = 1;
};

class CR220ParamConfWin : public LDialogBox {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("Conf");

  CR220ParamConfWin(LStream* stream, RecordDriver driver);

  void StartUp(CR220ParamWin* owner);
  // The owner's set and items into the six texts: 0, or the owner's status.
  UInt32 InitializeData();

  void ListenToMessage(MessageT message, void* ioParam) override;

 protected:
  void FinishCreateSelf() override;

 private:
  void CommunicationError(UInt32 status);

  RecordDriver mDriver;
  CR220ParamWin* mOwner = nullptr;
};

// Registers both windows; each built takes the driver kDriverOf answers.
template <RecordDriver (*kDriverOf)()>
void RegisterR220ParamWindows() {
  URegistrar::RegisterClass(CR220ParamWin::class_ID,
                            [](LStream* stream) -> LStreamable* { return new CR220ParamWin(stream, kDriverOf()); });
  URegistrar::RegisterClass(CR220ParamConfWin::class_ID,
                            [](LStream* stream) -> LStreamable* { return new CR220ParamConfWin(stream, kDriverOf()); });
}

}  // namespace setui::r220
