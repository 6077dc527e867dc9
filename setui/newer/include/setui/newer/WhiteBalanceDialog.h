// The newer plug-ins' white-balance dialog ('WBal', PPob 800): the camera's
// three PC white-balance entries in a list ('Tpcc'), a white-balance file
// read for the selected entry ('Ewbd'), its caption ('Ecap'), Register
// writing the entry and Delete freeing it. setui_w12 keeps the dialog's five
// flags in its main dialog (given by SetMainWindowPointer), setui_r230 in
// the dialog; each reads only files of its own version.
#pragma once

#include <array>
#include <optional>

#include "DriverRecords.h"
#include "Files.h"
#include "UKeyFilters.h"
#include "setui/newer/EditorDialog.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/newer/SettingUIFlag.h"
#include "setui/newer/WhiteBalanceFile.h"
#include "setui/newer/WhiteBalanceUser.h"

class LEditText;
class LPushButton;

namespace setui {
class COrvaTextColumn;
}

namespace setui::newer {

class MainDialog;

inline constexpr ResIDT kWhiteBalanceDialogID = 800;
inline constexpr UInt32 kWhiteBalanceEntries = 3;

// What the dialog answers besides the driver's status: no driver table or a
// registered word other than 0 or 1 (96), a file refused (44), a file that
// cannot be read (98), an entry outside 1...3 (99).
inline constexpr UInt32 kWhiteBalanceInvalid = 96;
inline constexpr UInt32 kWhiteBalanceFileRefused = 44;
inline constexpr UInt32 kWhiteBalanceFileUnreadable = 98;
inline constexpr UInt32 kWhiteBalanceNoSuchEntry = 99;

class CWhiteBalanceDialog : public CEditorDialog {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("WBal");
  static constexpr MessageT msg_Close = FOUR_CHAR_CODE("BclM");
  static constexpr MessageT msg_Delete = FOUR_CHAR_CODE("BdeM");
  static constexpr MessageT msg_Open = FOUR_CHAR_CODE("BopM");
  static constexpr MessageT msg_Register = FOUR_CHAR_CODE("BreM");
  static constexpr MessageT msg_Caption = FOUR_CHAR_CODE("EcaM");
  static constexpr MessageT msg_Choice = FOUR_CHAR_CODE("TpcM");

  // LDialogBox's record. Without a driver table the run ends with 96.
  // `fileVersion`: the version word of the plug-in's white-balance files.
  CWhiteBalanceDialog(LStream* stream, RecordDriver driver, UInt32 fileVersion);

  // Reads the three entries (stopping at the first failed read) and selects
  // the first: the failed read's status, else 0.
  UInt32 InitializeData();
  // Bit 0, 1, 2: entry 1, 2, 3 is registered.
  UInt32 CheckWhiteBalanceSetting() const;

  // setui_w12: the main dialog keeps the five flags and answers for
  // personal function 25. setui_r230: the personal-function page answers.
  void SetMainWindowPointer(MainDialog* mainWindow);
  void TransferPFViewPointer(WhiteBalanceUser* page) { mUser = page; }

  void ListenToMessage(MessageT message, void* ioParam) override;
  // With unregistered changes asks first (alert 133); then hides the
  // dialog, which the page keeps for its next opening.
  void DoClose() override;
  // Lets the last file read go.
  void Finalize() override;

  // Entry 1...3 (else 99) read from or written to the camera.
  UInt32 OnGetWhiteBalanceParameters(UInt32 entry);
  UInt32 OnSetWhiteBalanceParameters(UInt32 entry);
  // Reads a white-balance file: 0 when taken (its name shown, and given as
  // caption when there is none yet); 44 (alert item 19) or 98 (item 25)
  // when refused, the file read before staying the one Register sends.
  UInt32 Open(const FSSpec& file);

  // The caption field's key filter: a two-byte character only while it
  // fits in the caption's 32 bytes.
  static EKeyStatus WbCaptionField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);

 protected:
  void FinishCreateSelf() override;

 private:
  using Entry = camlink::dsWHITE_BALANCE_PARAMS2;

  UInt8 GetFlag(UInt16 id) const;
  void SetFlag(UInt16 id, bool on);
  Entry* EntryAt(UInt32 entry);
  // The selected row, 0 when none.
  UInt32 SelectedRow() const;
  WhiteBalanceUser& User() const;

  // False when an entry's registered word is neither 0 nor 1 (the run has
  // ended with 96).
  bool SetTextToPcTable(UInt32 selected);
  bool RefreshTable(UInt32 selected);
  void SetTextToCaption(UInt32 entry);
  void SetTextToWbdFileName();
  void Status_Delete();
  void Status_Apply();
  UInt32 SetWbdParams(UInt32 entry);
  // Writes the caption field (and the file read, when there is one) into
  // the entry and reads it back; the first failed call's status.
  UInt32 RegisterEntry(UInt32 entry);
  // Pending changes of the current row: registered, dropped or kept
  // (`cancelled`); the status of a failed registration.
  UInt32 ConfirmDialog(bool& cancelled);
  // With changes pending, asks (ConfirmDialog): false when the person
  // cancelled or the registration ended the run.
  bool SettlePendingChanges();

  void DoPCchoice();
  void DoApply();
  void DoDelete();
  void DoCaption();
  void DoOpenFile();
  void Alert(SInt16 item);

  UInt32 mFileVersion;
  std::array<Entry, kWhiteBalanceEntries> mEntries{};
  std::optional<WhiteBalanceData> mFileData;
  UInt32 mCurrentRow = 0;
  RememberedFile mLastFile;
  MainDialog* mMainWindow = nullptr;
  WhiteBalanceUser* mUser = nullptr;
  CSettingUIFlag mOwnFlags;

  COrvaTextColumn* mTable = nullptr;
  LEditText* mFileName = nullptr;
  LEditText* mCaption = nullptr;
  LPushButton* mDelete = nullptr;
  LPushButton* mRegister = nullptr;
};

}  // namespace setui::newer
