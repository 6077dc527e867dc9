/*
 * Tone-curve file helpers: an open-dialog filter showing files of type '.TCD' or with extension
 * tcd, and a read of at most `limit` bytes from a file's data fork.
 */
#include "setui/common/ToneCurveFiles.h"

#include <algorithm>

#include "LFileStream.h"
#include "setui/common/PluginOpenDialog.h"

namespace setui {

Boolean TcdFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, FOUR_CHAR_CODE(".TCD"), "tcd");
}

std::vector<UInt8> ReadFileHead(const FSSpec& file, std::size_t limit) {
  LFileStream stream(file);
  stream.OpenDataFork(fsRdPerm);
  std::vector<UInt8> bytes(std::min<std::size_t>(std::size_t(stream.GetLength()), limit));
  stream.ReadBlock(bytes.data(), SInt32(bytes.size()));
  stream.CloseDataFork();
  return bytes;
}

}  // namespace setui
