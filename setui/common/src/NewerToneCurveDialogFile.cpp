// The tone-curve dialog's files: the open dialog and the file reader.
#include <algorithm>
#include <vector>

#include "LEditText.h"
#include "LException.h"
#include "LFileStream.h"
#include "setui/common/NewerToneCurveDialog.h"
#include "setui/common/NewerToneCurveFile.h"

namespace setui::newer {
namespace {

// Alert item for a file whose bytes are not a tone-curve file.
constexpr SInt16 kItemNotAToneCurveFile = 19;
// Alert item for a file that could not be opened or read.
constexpr SInt16 kItemUnreadable = 25;
// Type of tone-curve files; the open dialog's filter also accepts the "tcd" extension.
constexpr OSType kToneCurveFileType = FOUR_CHAR_CODE(".TCD");

// The file's first bytes, as many as a tone-curve file holds: what follows
// is never used, however long the file.
std::vector<UInt8> ReadHead(const FSSpec& file) {
  // Failures to open or read come out as an LException, which Open catches.
  LFileStream stream(file);
  stream.OpenDataFork(fsRdPerm);
  // A file shorter than a tone-curve file gives a shorter vector, which ReadToneCurveFile then
  // judges.
  std::vector<UInt8> bytes(std::min<std::size_t>(std::size_t(stream.GetLength()), kToneCurveFileSize));
  stream.ReadBlock(bytes.data(), SInt32(bytes.size()));
  stream.CloseDataFork();
  return bytes;
}

}  // namespace

Boolean CToneCurveDialog::TcdFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, kToneCurveFileType, "tcd");
}

void CToneCurveDialog::OnOpenFile() {
  UInt32 table = CurrentTable();
  // Nothing changes unless a file was chosen and the current table exists.
  if (std::optional<FSSpec> file = AskOpenFile(mLastFile, TcdFileFilter); file && TableAt(table)) {
    // Open returns 0 only after it has stored the curves; only then is the entry marked modified,
    // named after the file, made valid and shown in the controls.
    if (Open(*file, table) == 0) {
      Table* entry = TableAt(table);
      entry->modified = true;
      // Copies every byte of the file's name, including its length byte.
      std::copy(std::begin(file->name), std::end(file->name), std::begin(entry->fileName));
      entry->record.valid = kValid;
      SetTcvDialogDataToControl(table);
    }
  }
  // The dialog is refreshed whether or not a file was opened.
  Refresh();
}

// Returns kStatusNoSuchTable for an unknown table, and kStatusRefused after an alert when the file
// is unreadable or is not a tone-curve file. On success, the file name pane shows the name and the
// three curves replace the record's.
UInt32 CToneCurveDialog::Open(const FSSpec& file, UInt32 table) {
  Table* entry = TableAt(table);
  if (entry == nullptr) return kStatusNoSuchTable;
  std::vector<UInt8> bytes;
  try {
    bytes = ReadHead(file);
  } catch (const LException&) {
    Alert(kItemUnreadable);
    return kStatusRefused;
  }
  std::optional<ToneCurveFileCurves> curves = ReadToneCurveFile(bytes);
  if (!curves) {
    Alert(kItemNotAToneCurveFile);
    return kStatusRefused;
  }
  mFileName->SetDescriptor(file.name);
  entry->record.red = curves->red;
  entry->record.green = curves->green;
  entry->record.blue = curves->blue;
  return 0;
}

}  // namespace setui::newer
