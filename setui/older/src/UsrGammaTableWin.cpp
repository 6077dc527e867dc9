/*
 * Manages the camera's single user tone-curve table, table 1. It reads and shows the camera's
 * curve, opens a tone-curve file into mRecord and the graph, and writes mRecord to the camera with
 * Set. mFileLoaded marks a file not yet written and enables Set, mFileNameShown keeps the file
 * name in its field, and mCurveShown lets the channel menu redraw. A driver failure is reported,
 * shown in an alert, and quits the application.
 */
#include "setui/older/UsrGammaTableWin.h"

#include "LEditText.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "Resources.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/ResultWords.h"
#include "setui/common/ToneCurveFiles.h"
#include "setui/older/ReturnKeyClick.h"
#include "setui/older/ToneCurveWindow.h"

namespace setui::older {
namespace {

constexpr SInt16 kItemR210UnwrittenFile = 5;
constexpr SInt16 kItemCannotOpen = 19;
constexpr UInt32 kTable = 1;
constexpr SInt32 kNoCurve = -1;

}  // namespace

CUsrGammaTableWin::CUsrGammaTableWin(LStream* stream, ToneCurveDriver driver)
    : LWindow(stream), mDriver(std::move(driver)) {}

void CUsrGammaTableWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  LinkControls(this, this, ResIDT(GetPaneID()));
  mGraph = FindPane<CGammaTablePane>(this, FOUR_CHAR_CODE("Gmpa"));
  mFileName = FindPane<LEditText>(this, FOUR_CHAR_CODE("Egmt"));
  mChannels = FindPane<LPopupButton>(this, FOUR_CHAR_CODE("Prgb"));
  mSet = FindPane<LControl>(this, FOUR_CHAR_CODE("Bset"));
  mClose = FindClosingButton(this, FOUR_CHAR_CODE("Bclo"), {msg_Close});
}

void CUsrGammaTableWin::SetUp() {
  // A failed read, or a camera without a valid curve, leaves every channel hidden.
  mCurveShown = OnGetGammaLookupTable() == 0;
  if (!mCurveShown) mGraph->SetUsrGmtStatus(0, 0, 0);
  mFileLoaded = false;
  mFileNameShown = false;
  mLastFile.known = false;
  mChannels->SetValue(kAllChannels);
  ControlState();
}

SInt32 CUsrGammaTableWin::OnGetGammaLookupTable() {
  camlink::tagDS_DEV_GAMMA_LUT_R210 record{};
  record.tableNumber = kTable;
  // A missing read call counts as kResultNoSlot and is handled like any other driver failure.
  UInt32 status = mDriver.get ? mDriver.get(kGammaRecordSize, &record) : UInt32(kResultNoSlot);
  if (status != 0) {
    CommunicationError(status);
    return SInt32(status);
  }
  // The points of an opened file stay until a curve is read.
  mRecord.bValid = record.bValid;
  // kNoCurve keeps the graph as it was and tells SetUp that no curve is shown.
  if (record.bValid != kCurveValid) return kNoCurve;
  USR_GMT_RGB curves = RecordCurves(record);
  mGraph->SetUsrGmtData(&curves);
  mRecord = record;
  mCurveShown = true;
  Refresh();
  return 0;
}

UInt32 CUsrGammaTableWin::OnSetGammaLookupTable() {
  // A copy is sent so the table number and valid flag can be set without touching mRecord.
  camlink::tagDS_DEV_GAMMA_LUT_R210 record = mRecord;
  record.tableNumber = kTable;
  record.bValid = kCurveValid;
  UInt32 status = mDriver.set ? mDriver.set(kGammaRecordSize, &record) : UInt32(kResultNoSlot);
  if (status != 0) {
    CommunicationError(status);
    return status;
  }
  // Once written, the file is no longer pending: ControlState clears its name and disables Set.
  mFileLoaded = false;
  mFileNameShown = false;
  ControlState();
  return 0;
}

// The camera's curve is read back and shown, once it was written.
void CUsrGammaTableWin::DoSetAtCamera() {
  if (OnSetGammaLookupTable() == 0) OnGetGammaLookupTable();
}

void CUsrGammaTableWin::DoReference() {
  // A cancelled dialog or a refused file leaves the flags alone; the window is redrawn in either
  // case.
  if (std::optional<FSSpec> file = AskOpenFile(mLastFile, TcdFileFilter); file && Open(*file)) {
    mCurveShown = true;
    mFileLoaded = true;
    mFileNameShown = true;
    ControlState();
    mChannels->SetValue(kAllChannels);
  }
  Refresh();
}

// Nothing changes unless the whole file was read.
bool CUsrGammaTableWin::Open(const FSSpec& file) {
  ToneCurveFileLoad load = LoadToneCurveFile(file);
  if (load.outcome != ToneCurveFileLoad::kLoaded) {
    ShowMessageAlert<OlderAlerts>(kItemCannotOpen, this, kR210MessagesSTR);
    return false;
  }
  USR_GMT_RGB curves = FileCurves(load.curves);
  mGraph->SetUsrGmtData(&curves);
  // mRecord takes the file's points as camera values, and Set sends them.
  CopyFilePoints(load.curves, mRecord);
  mCurrentFile = file;
  mFileName->SetDescriptor(file.name);
  return true;
}

void CUsrGammaTableWin::DrawUsrGammaSpline() {
  // Until a curve is shown, there are no points to filter by channel.
  if (!mCurveShown) return;
  ShowChannelItem(*mGraph, mChannels->GetValue());
  Refresh();
}

void CUsrGammaTableWin::ControlState() {
  static const unsigned char kEmpty[] = {0};
  if (!mFileNameShown) mFileName->SetDescriptor(kEmpty);
  if (mFileLoaded) {
    mSet->Enable();
  } else {
    mSet->Disable();
  }
}

void CUsrGammaTableWin::DoClose() {
  // Closing with a file not yet written asks first; any answer but OK keeps the window open.
  if (mFileLoaded) {
    Str255 text;
    GetIndString(text, kR210MessagesSTR, kItemR210UnwrittenFile);
    if (COrvaDialog<OlderAlerts>::ShowAlert(text, kAlertQuestion, this) != kAlertOK) return;
  }
  Hide();
}

bool CUsrGammaTableWin::HandleKeyPress(const EventRecord& keyEvent) {
  // Return or Enter clicks the Close button, and every other key goes to LWindow.
  if (!IsReturnOrEnter(keyEvent)) return LWindow::HandleKeyPress(keyEvent);
  mClose->SimulateHotSpotClick(kControlButtonPart);
  return true;
}

void CUsrGammaTableWin::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_Open:
      DoReference();
      break;
    case msg_Set:
      DoSetAtCamera();
      break;
    case msg_Close:
      DoClose();
      break;
    case msg_Channel:
      DrawUsrGammaSpline();
      break;
    default:
      break;
  }
}

void CUsrGammaTableWin::CommunicationError(UInt32 status) {
  if (mDriver.setResult) mDriver.setResult(status);
  ShowMessageAlert<OlderAlerts>(kItemCommunicationError, this, kR210MessagesSTR);
  ProcessCommand(cmd_Quit);
}

}  // namespace setui::older
