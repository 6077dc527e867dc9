// The newer plug-ins' tone-curve dialog ('UGmt', PPob 750): the camera's
// three user tone curves on three tabs as graphs, a tone-curve file loaded
// into the table on display, and Set to write that table to the camera.
// setui_w12 checks a curve's first `count` points, setui_r230 all twelve.
#pragma once

#include <array>

#include "DriverRecords.h"
#include "Files.h"
#include "Navigation.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/common/ToneCurveDriver.h"
#include "setui/newer/EditorDialog.h"
#include "setui/newer/GammaTablePane.h"

class LEditText;
class LPushButton;
class LStaticText;
class LStdPopupMenu;
class LTabsControl;

namespace setui::newer {

inline constexpr ResIDT kToneCurveDialogID = 750;
inline constexpr UInt32 kToneCurveTables = 3;

// Which point slots of a curve are checked against 0...255.
enum class CheckedSlots { FirstCount, All };

class CToneCurveDialog : public CEditorDialog {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("UGmt");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("cloM");
  static constexpr MessageT msg_Open = FOUR_CHAR_CODE("opnM");
  static constexpr MessageT msg_Channel = FOUR_CHAR_CODE("rgbM");
  static constexpr MessageT msg_Set = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Tab = FOUR_CHAR_CODE("tcvM");

  // LDialogBox's record. Without a driver table the run ends with 98.
  CToneCurveDialog(LStream* stream, ToneCurveDriver driver, CheckedSlots checked);

  // Reads the three tables afresh (the tables' files are forgotten) and
  // shows table 1; the status of the first read that failed, else 0.
  UInt32 InitializeData();
  // Bit 0, 1, 2: table 1, 2, 3 holds a curve; bits are only ever added.
  UInt32 CheckToneCurveData() const { return mAvailable; }

  void ListenToMessage(MessageT message, void* ioParam) override;
  void Suspend() override;
  void Resume() override;

  // Table 1...3 (else 99) read from or written to the camera.
  UInt32 OnGetGammaLookupTable(UInt32 table);
  UInt32 OnSetGammaLookupTable(UInt32 table);
  // Reads a tone-curve file's points into the table's record: 0, or 96
  // after an alert (unreadable: item 25, not a tone-curve file: item 19).
  UInt32 Open(const FSSpec& file, UInt32 table);

  // 0 when the points are 2 to 12 within 0...255, else 96.
  UInt32 CheckParam(const camlink::tagLUTPOINT& points) const;

 protected:
  void FinishCreateSelf() override;

 private:
  static constexpr UInt32 kValid = 1;

  struct Table {
    bool modified = false;
    Str63 fileName{};
    camlink::tagDS_DEV_GAMMA_SETTING record{};
  };

  void SetTcvDialogDataToControl(UInt32 table);
  void SetToneCurveData(const camlink::tagDS_DEV_GAMMA_SETTING& record);
  void ShowGraph(bool shown);
  void Status_FileName_Apply();
  void WriteAlertString();
  void ChangeToneCurveTab();
  void ChangeColorChannel();
  void DoApply();
  void OnClose();
  void OnOpenFile();
  UInt32 ExchangeTable(UInt32 table, bool write);
  void UpdateAvailability();
  // The table on display (the tabs' value), 0 when none.
  UInt32 CurrentTable() const;
  Table* TableAt(UInt32 table);
  void Alert(SInt16 item);

  CheckedSlots mChecked;
  std::array<Table, kToneCurveTables> mTables;
  RememberedFile mLastFile;
  bool mChannelsEqual = false;
  UInt32 mAvailable = 0;

  LTabsControl* mTabs = nullptr;
  LStaticText* mNote = nullptr;
  CGammaTablePane* mGraph = nullptr;
  LEditText* mFileName = nullptr;
  LStdPopupMenu* mChannels = nullptr;
  LPushButton* mSet = nullptr;
};

}  // namespace setui::newer
