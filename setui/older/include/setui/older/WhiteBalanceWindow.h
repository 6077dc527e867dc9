// The older plug-ins' white-balance window, one design for setui_r210
// (CWhiteBalanceWin) and setui_r220 (CR220WhiteBalanceWin): the camera's
// three PC white-balance registers in a list, a white-balance file loaded
// and registered with a caption into the chosen register, a registered
// caption renamed, a register deleted (and personal function 25's choice
// of it reset first). The window classes own one of these and add their
// bases, keys and lifetime; WhiteBalanceFlavour says where the two differ.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "DriverRecords.h"
#include "DriverTables.h"
#include "LEditText.h"
#include "LListener.h"
#include "LWindow.h"
#include "STableCell.h"
#include "UKeyFilters.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/older/WhiteBalanceFile.h"

namespace setui::older {

// Personal function 25's white-balance choice, in the window's copy of the
// camera's personal functions (a register r is chosen by the code 9 + r).
class WhiteBalanceChoice {
 public:
  virtual ~WhiteBalanceChoice() = default;
  // Reads the camera's personal functions into the copy: 0 or the status.
  virtual UInt32 Read() = 0;
  // The white-balance code the copy holds.
  virtual UInt32 SelectedCode() const = 0;
  // The copy's white-balance code set back to 0 (the fixed mode of item 1).
  virtual void ClearSelection() = 0;
  // Writes the copy to the camera: 0 or the status.
  virtual UInt32 Write() = 0;
};

// The first code of the registers: register r (1 to 3) is 9 + r.
inline constexpr UInt32 kFirstRegisterCode = 10;
inline constexpr std::size_t kRegisters = 3;
inline constexpr std::size_t kCaptionBytes = 32;

struct WhiteBalanceFlavour {
  ResIDT messages;        // the plug-in's message list
  ResIDT registerNames;   // items 1 to 3
  ResIDT registerStates;  // item 1 empty, item 2 registered (a format of the caption)
  SInt16 unreadableFileItem;
  // setui_r220 forgets its flags, files and the open dialog's place on
  // every reading; setui_r210 keeps them for its one opening.
  bool forgetsOnReading;
  // setui_r220: a reading enables Delete when register 1 is registered,
  // and a loaded file enables it.
  bool deleteFollowsReading;
  // setui_r220: a caption longer than a register holds ends the run with
  // this result (0: the register is just not written).
  UInt32 captionTooLongResult;
  // setui_r220: a file that opens but cannot be read stores this result
  // and the run goes on (0: nothing stored).
  UInt32 unreadableFileResult;
};

// How the window reaches the camera: the table (a NULL slot answers 7), the
// error path of a failed call, and the run's result.
struct WhiteBalanceDriver {
  const camlink::dsEXPBASEAPI_FUNCTBL* table = nullptr;
  std::function<void(UInt32 status)> fail;
  std::function<void(UInt32 result)> setResult;
};

// What the save prompt came to.
enum class SavePromptResult { kNothingWaiting, kSaved, kCancelled, kFailed };

class WhiteBalanceWindow {
 public:
  WhiteBalanceWindow(LWindow& window, LListener& listener, const WhiteBalanceFlavour& flavour,
                     WhiteBalanceChoice& choice);

  // From the window's FinishCreateSelf: the list, the two fields and the
  // buttons found (missing: 'nilP'), linked and the caption's key filter set.
  void FinishCreate();

  // Reads the personal functions and the three registers and shows them:
  // 0, or the first failing status (nothing shown then).
  UInt32 ReadCamera(WhiteBalanceDriver driver);

  // The window's messages ('Breg', 'Bdel', 'Bref', 'Tpcc', 'Ecap'): false
  // for one that is not the window's.
  bool ListenToMessage(MessageT message);

  // When a caption or a file waits to be saved, asks whether to register it
  // (alert 133) and does.
  SavePromptResult SavePrompt();

  // The caption field's key filter: printing characters, with room left
  // for a two-byte character's both bytes.
  static EKeyStatus WbCaptionField(TEHandle textEdit, UInt16 keyCode, UInt16& ioCharCode, EventModifiers modifiers);
  // The open dialog shows folders, files of type '.WBD' and names ending
  // in ".wbd" in any case.
  static Boolean WBdFileFilter(AEDesc* item, void* info, void* callBackUD, NavFilterModes filterMode);

  const camlink::dsWHITE_BALANCE_PARAMS& Register(std::size_t index) const { return mRegisters.at(index); }

 private:
  // Messages.
  void DoRegister();
  void DoDelete();
  void DoReference();
  void DoPCchoice();
  void DoCaption();

  // The camera.
  UInt32 OnGetWhiteBalanceParameters(std::size_t index, camlink::dsWHITE_BALANCE_PARAMS& record) const;
  UInt32 OnSetWhiteBalanceParameters(std::size_t index, camlink::dsWHITE_BALANCE_PARAMS& record) const;
  // Writes `record` as register `index` and reads it back into the window;
  // a failure takes the error path (false).
  bool WriteRegister(std::size_t index, camlink::dsWHITE_BALANCE_PARAMS record);
  // Register `index` from the caption field (and the pending file): false
  // when it was not written (a failure has taken the error path).
  bool StoreRegister(std::size_t index);

  // The file.
  bool Open(const FSSpec& file);

  // The list and the controls.
  void SetTextPCTable(STableCell selected);
  // Selects `cell` without taking it as the person's choice.
  void SelectQuietly(STableCell cell);
  std::size_t GetSelectedIndex();
  bool IsRegistered(std::size_t index) const { return mRegisters[index].registered == 1; }
  void SetStatusFlag(std::size_t index);
  void ControlStatus(bool withCaption);
  void SetFieldText(LEditText& field, ConstStr255Param text);

  void Alert(SInt16 item);
  MessageT Ask(ResIDT alertID, const std::string& text);
  std::string Message(SInt16 item) const;
  std::string RegisterName(std::size_t index) const;

  LWindow& mWindow;
  LListener& mListener;
  const WhiteBalanceFlavour& mFlavour;
  WhiteBalanceChoice& mChoice;
  WhiteBalanceDriver mDriver;

  COrvaTextColumn* mList = nullptr;
  LEditText* mFileName = nullptr;
  LEditText* mCaption = nullptr;
  LPane* mRegisterButton = nullptr;
  LPane* mDeleteButton = nullptr;

  std::array<camlink::dsWHITE_BALANCE_PARAMS, kRegisters> mRegisters{};
  WhiteBalanceFileValues mFileValues{};
  std::size_t mCaptionIndex = 0;  // the register a caption or file waits for
  bool mModified = false;         // a caption or file waits to be saved
  bool mDeleteEnabled = false;
  bool mCaptionShown = false;
  bool mFilePending = false;
  RememberedFile mLastLocation;
  FSSpec mCurrentFile{};
};

}  // namespace setui::older
