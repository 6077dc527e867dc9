// The tone-curve dialog's files: the open dialog and the file reader.
#include <algorithm>
#include <vector>

#include "LEditText.h"
#include "LException.h"
#include "setui/common/ToneCurveFiles.h"
#include "setui/newer/ToneCurveDialog.h"
#include "setui/newer/ToneCurveFile.h"

namespace setui::newer {
namespace {

constexpr SInt16 kItemNotAToneCurveFile = 19;
constexpr SInt16 kItemUnreadable = 25;

}  // namespace

// The table is taken before the open dialog. Only a successful read marks the table modified,
// copies the file's name into it and makes its record valid, and the window is refreshed either
// way.
void CToneCurveDialog::OnOpenFile() {
  UInt32 table = CurrentTable();
  if (std::optional<FSSpec> file = AskOpenFile(mLastFile, TcdFileFilter); file && TableAt(table)) {
    if (Open(*file, table) == 0) {
      Table* entry = TableAt(table);
      entry->modified = true;
      std::copy(std::begin(file->name), std::end(file->name), std::begin(entry->fileName));
      entry->record.valid = kValid;
      SetTcvDialogDataToControl(table);
    }
  }
  Refresh();
}

// Only the channels' points and the file-name field change here. Validity and the modified mark
// are left to the caller, and the points are not range-checked until they are drawn.
UInt32 CToneCurveDialog::Open(const FSSpec& file, UInt32 table) {
  Table* entry = TableAt(table);
  if (entry == nullptr) return kToneCurveNoSuchTable;
  std::vector<UInt8> bytes;
  try {
    bytes = ReadFileHead(file, kToneCurveFileSize);
  } catch (const LException&) {
    Alert(kItemUnreadable);
    return kToneCurveRefused;
  }
  std::optional<ToneCurveFileCurves> curves = ReadToneCurveFile(bytes);
  if (!curves) {
    Alert(kItemNotAToneCurveFile);
    return kToneCurveRefused;
  }
  mFileName->SetDescriptor(file.name);
  entry->record.red = curves->red;
  entry->record.green = curves->green;
  entry->record.blue = curves->blue;
  return 0;
}

}  // namespace setui::newer
