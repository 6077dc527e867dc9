// The white-balance dialog's files and caption field: the open dialog, the
// file reader and the caption's key filter.
#include <atomic>
#include <vector>

#include "LEditText.h"
#include "LException.h"
#include "setui/newer/WhiteBalanceDialog.h"
#include "setui/newer/SettingUIFlag.h"
#include "setui/common/ToneCurveFiles.h"

namespace setui::newer {
namespace {

constexpr SInt16 kItemNotAWhiteBalanceFile = 19;
constexpr SInt16 kItemUnreadable = 25;

// The caption's 32 bytes: a two-byte character is taken while the text
// stays within 31 bytes before it.
constexpr SInt32 kCaptionTwoByteRoom = 31;

// Set when the first byte of a two-byte character was refused, so that its
// second byte is refused too.
std::atomic<bool> gRefusedFirstByte{false};

}  // namespace

void CWhiteBalanceDialog::DoOpenFile() {
  std::optional<FSSpec> file = AskOpenFile(mLastFile, WBdFileFilter);
  if (!file) return;
  SetFlag(kWBDefaultLocationFlag, true);
  if (Open(*file) != 0) return;
  SetFlag(kWBOpenFileFlag, true);
  SetFlag(kWBChangeFlag, true);
  SetFlag(kWBDeleteFlag, false);
  Status_Delete();
  Status_Apply();
}

// Only the file's first 12 bytes are read; a refused file leaves the data
// of the one read before as it was.
UInt32 CWhiteBalanceDialog::Open(const FSSpec& file) {
  std::vector<UInt8> bytes;
  try {
    bytes = ReadFileHead(file, kWhiteBalanceFileSize);
  } catch (const LException&) {
    Alert(kItemUnreadable);
    return kWhiteBalanceFileUnreadable;
  }
  std::optional<WhiteBalanceData> data = ReadWhiteBalanceFile(bytes, mFileVersion);
  if (!data) {
    Alert(kItemNotAWhiteBalanceFile);
    return kWhiteBalanceFileRefused;
  }
  mFileData = data;
  mFileName->SetDescriptor(file.name);
  if (!GetFlag(kWBCaptionFlag)) {
    mCaption->SetDescriptor(file.name);
    SetFlag(kWBCaptionFlag, true);
  }
  return 0;
}

EKeyStatus CWhiteBalanceDialog::WbCaptionField(TEHandle textEdit, UInt16, UInt16& ioCharCode, EventModifiers) {
  if (UKeyFilters::IsTEDeleteKey(ioCharCode)) return keyStatus_TEDelete;
  if (gRefusedFirstByte.exchange(false)) return keyStatus_Reject;
  if (UKeyFilters::IsTECursorKey(ioCharCode)) return keyStatus_TECursor;
  if (UKeyFilters::IsExtraEditKey(ioCharCode)) return keyStatus_ExtraEdit;
  if (UKeyFilters::IsNonprintingChar(ioCharCode)) return keyStatus_PassUp;
  if (ioCharCode < 0x80) return keyStatus_Input;
  const TERec& text = **textEdit;
  if (text.teLength + 2 - (text.selEnd - text.selStart) <= kCaptionTwoByteRoom) return keyStatus_Input;
  gRefusedFirstByte = true;
  return keyStatus_Ignore;
}

}  // namespace setui::newer
