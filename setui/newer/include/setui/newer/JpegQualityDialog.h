// The newer plug-ins' JPEG-quality dialog ('JqDl', PPob 900): one slider per
// image size (large, middle 1, middle 2, small) with the camera's quality
// level 1...10, beside each a fine icon (6 and up) or a normal one (5 and
// below), and Apply writing the four levels. In setui_w12 the changed flag
// is the main dialog's JPEG-quality flag, given by SetMainWindowPointer;
// without a main dialog the dialog keeps its own (setui_r230).
#pragma once

#include <array>

#include "DriverRecords.h"
#include "setui/newer/EditorDialog.h"

class LIconControl;
class LPushButton;
class LSlider;

namespace setui::newer {

class MainDialog;

inline constexpr ResIDT kJpegQualityDialogID = 900;
inline constexpr UInt16 kJpegSizes = 4;

class CJpegQualityDialog : public CEditorDialog {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("JqDl");
  static constexpr MessageT msg_Large = FOUR_CHAR_CODE("LQSM");
  static constexpr MessageT msg_Middle1 = FOUR_CHAR_CODE("M1SM");
  static constexpr MessageT msg_Middle2 = FOUR_CHAR_CODE("M2SM");
  static constexpr MessageT msg_Small = FOUR_CHAR_CODE("SQSM");
  static constexpr MessageT msg_Apply = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("cloM");

  CJpegQualityDialog(LStream* stream, RecordDriver driver);

  void SetMainWindowPointer(MainDialog* mainWindow) { mMainWindow = mainWindow; }

  // Reads the levels and sets the sliders: 0, else the status that ended
  // the run.
  UInt32 InitializeData();

  void ListenToMessage(MessageT message, void* ioParam) override;
  // Asks before unapplied levels are dropped, then hides the dialog (the
  // page keeps it for the next opening).
  void DoClose() override;
  void DrawSelf() override;

  UInt32 OnGetJpegQuality();
  UInt32 OnSetJpegQuality();
  // 0 when all four levels lie in 1...10, else 96.
  static UInt32 CheckParam(const camlink::dsJPEG_QUALITY& record);
  // Size 1...4; the slider's new value.
  void DoSlider(UInt16 size, SInt32 value);
  void DoApply();

 protected:
  void FinishCreateSelf() override;

 private:
  struct SizeControls {
    LSlider* slider = nullptr;
    LIconControl* fine = nullptr;
    LIconControl* normal = nullptr;
  };

  enum class Direction { ToDialog, ToRecord };
  void ChangeData(Direction direction, camlink::dsJPEG_QUALITY& record);
  void ChangeIcon(UInt16 size, SInt32 level);
  void StatusApply();
  void LineBox(UInt16 size);
  bool Changed() const;
  void SetChanged(bool changed);

  std::array<SizeControls, kJpegSizes> mSizes{};
  LPushButton* mApply = nullptr;
  MainDialog* mMainWindow = nullptr;
  bool mChanged = false;
  std::array<UInt16, kJpegSizes> mLevels{};
};

}  // namespace setui::newer
