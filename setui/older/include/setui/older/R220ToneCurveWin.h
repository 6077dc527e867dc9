// setui_r220's tone-curve window ('UGmt', PPob 702): the camera's three user
// tone curves (tables 1 to 3) on three tabs, each tab with its own loaded
// tone-curve file, and 'setM' to write the tab's file to the camera. It
// reads the three curves when it is built and after each write; each
// showing (InitializeData) starts from those and forgets loaded files.
#pragma once

#include <array>

#include "DriverRecords.h"
#include "LDialogBox.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/common/ToneCurveDriver.h"
#include "setui/older/GammaTablePane.h"

class LEditText;
class LPageController;
class LPushButton;
class LStdPopupMenu;

namespace setui::older {

inline constexpr ResIDT kR220ToneCurveWinID = 702;
inline constexpr UInt32 kR220ToneCurveTables = 3;

class CR220ToneCurveWin : public LDialogBox {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("UGmt");
  static constexpr MessageT msg_Open = FOUR_CHAR_CODE("opnM");
  static constexpr MessageT msg_Set = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("cloM");
  static constexpr MessageT msg_Channel = FOUR_CHAR_CODE("rgbM");
  static constexpr MessageT msg_Tab = FOUR_CHAR_CODE("tcvM");

  // LDialogBox's record; reads the three curves (the first failure, or no
  // driver table (98), ends the run).
  CR220ToneCurveWin(LStream* stream, ToneCurveDriver driver);

  // Before each showing: every tab shows the camera's curve, tab 1 in front.
  void InitializeData();
  // For tone-curve item 2, 3 or 4 of the parameter window: whether the
  // camera holds user curve item - 1 (1), else 0.
  UInt32 GetBValid(UInt32 item) const;

  // Shows a tone-curve file's curve and makes it tab `table`'s record: 0,
  // or 96 (nothing changed) after alert 131 with item 25 (unreadable) or
  // 19 (no tone-curve file).
  UInt32 Open(const FSSpec& file, UInt32 table);

  void ListenToMessage(MessageT message, void* ioParam) override;
  void Suspend() override;
  void Resume() override;

 protected:
  void FinishCreateSelf() override;

 private:
  struct TabEntry {
    bool fileLoaded = false;
    Str255 fileName{};
    // A copy of the camera's record, or a loaded file's curve.
    camlink::tagDS_DEV_GAMMA_LUT_R210 record{};
  };

  UInt32 OnGetGammaLookupTable(UInt32 table);
  UInt32 OnSetGammaLookupTable(UInt32 table);
  void InitializeToneCurveData(UInt32 table);
  void SetToneCarveData(const camlink::tagDS_DEV_GAMMA_LUT_R210& record);
  void SetTcvDialogDataToControl(UInt32 table);
  UInt32 DoTonCurveTab();
  void DoColorChannel();
  UInt32 DoReference();
  UInt32 DoApplyToCamera();
  void DoCloseDialog();
  // The tab in front (1 to 3), 0 for none.
  UInt32 CurrentTab() const;
  UInt32 FileNameField(UInt32 table);
  void Status_ApplyToCamera();
  // Stores the result and sends the quit command up the commander chain.
  void CommunicationError(UInt32 status);

  ToneCurveDriver mDriver;
  std::array<camlink::tagDS_DEV_GAMMA_LUT_R210, kR220ToneCurveTables> mCamera{};
  std::array<TabEntry, kR220ToneCurveTables> mTabs{};
  RememberedFile mLastFile;
  FSSpec mCurrentFile{};
  // The tab whose curve is on show.
  UInt32 mShownTab = 1;

  LStdPopupMenu* mChannels = nullptr;
  LEditText* mFileName = nullptr;
  LPushButton* mApply = nullptr;
  LPageController* mTabController = nullptr;
  CGammaTablePane* mGraph = nullptr;
};

}  // namespace setui::older
