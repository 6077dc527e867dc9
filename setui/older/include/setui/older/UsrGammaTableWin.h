// setui_r210's user tone-curve window ('UGmt', PPob 2202): the camera's user
// tone curve (table 1) as a graph, a tone-curve file opened and shown, and
// 'Bset' to write the file's curve to the camera and read it back. The
// processing-parameter window builds it, calls SetUp before each showing
// and asks GetGmtBValid whether the camera holds the curve.
#pragma once

#include "DriverRecords.h"
#include "LListener.h"
#include "LWindow.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/common/ToneCurveDriver.h"
#include "setui/older/GammaTablePane.h"

class LEditText;
class LPopupButton;
class LControl;

namespace setui::older {

inline constexpr ResIDT kUsrGammaTableWinID = 2202;

class CUsrGammaTableWin : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("UGmt");
  static constexpr MessageT msg_Open = FOUR_CHAR_CODE("Bopn");
  static constexpr MessageT msg_Set = FOUR_CHAR_CODE("Bset");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("Bclo");
  static constexpr MessageT msg_Channel = FOUR_CHAR_CODE("Prgb");

  // LWindow's record.
  CUsrGammaTableWin(LStream* stream, ToneCurveDriver driver);

  // Reads the camera's curve afresh and forgets an opened file.
  void SetUp();
  // 1 when the last read found the user curve in the camera.
  UInt32 GetGmtBValid() const { return mRecord.bValid; }

  // Shows a tone-curve file's curve and keeps its points for 'Bset'; false
  // (nothing changed) after alert 131 with item 19.
  bool Open(const FSSpec& file);

  // Return and Enter close the window (as 'Bclo').
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void ListenToMessage(MessageT message, void* ioParam) override;

 protected:
  void FinishCreateSelf() override;

 private:
  // 0 with the curve shown, -1 when the camera holds none, else the failed
  // read's status (the run then ends).
  SInt32 OnGetGammaLookupTable();
  UInt32 OnSetGammaLookupTable();
  void DoSetAtCamera();
  void DoReference();
  void DrawUsrGammaSpline();
  void ControlState();
  void DoClose();
  // The failed call's status as the run's result, the alert, the quit.
  void CommunicationError(UInt32 status);

  ToneCurveDriver mDriver;
  CGammaTablePane* mGraph = nullptr;
  LEditText* mFileName = nullptr;
  LPopupButton* mChannels = nullptr;
  LControl* mSet = nullptr;
  LControl* mClose = nullptr;
  RememberedFile mLastFile;
  FSSpec mCurrentFile{};
  bool mCurveShown = false;
  bool mFileLoaded = false;
  bool mFileNameShown = false;
  // bValid of the last read; the points of the last file opened.
  camlink::tagDS_DEV_GAMMA_LUT_R210 mRecord{};
};

}  // namespace setui::older
