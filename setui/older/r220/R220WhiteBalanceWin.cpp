/*
 * Runs setui_r220's white-balance dialog box, which the main window builds hidden and reads anew
 * on each opening. The shared logic runs in the r220 flavour with a choice object over the
 * camera's variable-size extended personal-function block. That object keeps the block and the
 * place of function 25 only after every check passes, reads and clears the code in value 7's low
 * byte, and writes the whole block back. A failure stores its status as the application's result
 * and quits.
 */
#include "R220WhiteBalanceWin.h"

#include <new>
#include <stdexcept>

#include "R220Plugin.h"
#include "setui/common/LinkedControls.h"
#include "setui/older/R220PFnData.h"

namespace setui::r220 {
namespace {

// Function 25's white-balance mode is its value 7, compared and cleared in
// its low byte.
constexpr std::size_t kFunction25 = 25;
constexpr std::size_t kWhiteBalanceValue = 7;
constexpr UInt32 kKeepAboveLowByte = 0xFFFFFF00;
// Answered when the block cannot be allocated.
constexpr UInt32 kResultNoMemory = 3;
// A caption longer than a register holds ends the run with this result.
constexpr UInt32 kResultCaptionTooLong = 2;
// A white-balance file that opens but cannot be read.
constexpr UInt32 kResultFileUnreadable = 35;

// Forgets its state on every reading and enables Delete from the reading. A caption that is too
// long ends the run with 2; an unreadable file stores 35 and the run goes on.
const older::WhiteBalanceFlavour kWhiteBalanceFlavour = {
    .messages = kMessagesSTR,
    .registerNames = 800,
    .registerStates = 801,
    .unreadableFileItem = 25,
    .forgetsOnReading = true,
    .deleteFollowsReading = true,
    .captionTooLongResult = kResultCaptionTooLong,
    .unreadableFileResult = kResultFileUnreadable,
};

}  // namespace

UInt32 BlockWhiteBalanceChoice::Read() {
  if (!mSlots.HasTable()) return kResultNoTable;
  UInt32 size = 0;
  // The block's size varies, so it is asked for before the block is fetched.
  if (UInt32 status = mSlots.GetPersonalFunctionExSize(&size)) return status;
  std::vector<UInt8> block;
  // Both allocation failures answer 3 instead of letting the exception escape.
  try {
    block.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return kResultNoMemory;
  } catch (const std::length_error&) {
    return kResultNoMemory;
  }
  if (UInt32 status = mSlots.GetPersonalFunctionEx(size, block.data())) return status;
  // A nonzero answer from the size check is returned as the status.
  if (UInt32 invalid = r220::CheckDataSize_PF(block)) return invalid;
  // The layout gives each function's offset and length within the block.
  std::optional<PFnLayout> layout = r220::GetPersonalFunctionTable(block);
  if (!layout) return r220::kPFnDataInvalid;
  const PFnItemSpan function25 = (*layout)[kFunction25];
  std::span<const UInt8> item = std::span<const UInt8>(block).subspan(function25.offset, function25.length);
  // A type with values must hold the white-balance value within the item.
  if (!r220::GetValueData(item, kWhiteBalanceValue)) return r220::kPFnDataInvalid;
  // The stored block and item place are replaced only here, so a failing read leaves the previous
  // ones as they were.
  mBlock = std::move(block);
  mFunction25 = function25;
  return 0;
}

std::span<UInt8> BlockWhiteBalanceChoice::Function25() {
  // Uses the item place found by the read that stored mBlock, so the two always belong together.
  return std::span<UInt8>(mBlock).subspan(mFunction25.offset, mFunction25.length);
}

UInt32 BlockWhiteBalanceChoice::SelectedCode() const {
  std::span<const UInt8> item = std::span<const UInt8>(mBlock).subspan(mFunction25.offset, mFunction25.length);
  // A missing value answers 0. For example, 0x0000010B keeps only 0x0B, which is 11 and chooses
  // register 2.
  return r220::GetValueData(item, kWhiteBalanceValue).value_or(0) & 0xFF;
}

void BlockWhiteBalanceChoice::ClearSelection() {
  // Writes 0 while keeping the bits above the low byte.
  r220::SetValueData(Function25(), kWhiteBalanceValue, 0, kKeepAboveLowByte);
}

// The whole block goes back at the size it was read.
UInt32 BlockWhiteBalanceChoice::Write() { return mSlots.SetPersonalFunctionEx(UInt32(mBlock.size()), mBlock.data()); }

CR220WhiteBalanceWin::CR220WhiteBalanceWin(LStream* stream)
    : LDialogBox(stream), mLogic(*this, *this, kWhiteBalanceFlavour, mChoice) {}

void CR220WhiteBalanceWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  mLogic.FinishCreate();
  // Bclo must exist as a closing button.
  RequireClosingButtons(*this, {FOUR_CHAR_CODE("Bclo")});
}

UInt32 CR220WhiteBalanceWin::InitializeData() {
  CR220CameraApp* app = CR220CameraApp::GetBoss();
  camlink::dsEXPBASEAPI_FUNCTBL* table = app ? app->GetTable() : nullptr;
  mChoice.SetTable(table);
  // ReadCamera's status goes back to the main window's DoCustomWhiteBalance; failures inside the
  // logic take CommunicationError.
  return mLogic.ReadCamera({table, [this](UInt32 status) { CommunicationError(status); },
                            [](UInt32 result) {
                              if (CR220CameraApp* running = CR220CameraApp::GetBoss()) running->SetResultValue(result);
                            }});
}

void CR220WhiteBalanceWin::CommunicationError(UInt32 status) {
  // The status is stored only while an application runs, but the quit command is sent either way.
  if (CR220CameraApp* app = CR220CameraApp::GetBoss()) app->SetResultValue(status);
  ProcessCommand(cmd_Quit);
}

void CR220WhiteBalanceWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == FOUR_CHAR_CODE("Bclo")) {
    DoClose();
    return;
  }
  if (!mLogic.ListenToMessage(message)) LDialogBox::ListenToMessage(message, ioParam);
}

void CR220WhiteBalanceWin::DoClose() {
  const older::SavePromptResult saved = mLogic.SavePrompt();
  // A cancelled or failed prompt keeps the window shown, so the waiting caption or file stays
  // there.
  if (saved == older::SavePromptResult::kCancelled || saved == older::SavePromptResult::kFailed) return;
  // The window is hidden, not deleted, so the main window's next Bwbd reuses it.
  Hide();
}

}  // namespace setui::r220
