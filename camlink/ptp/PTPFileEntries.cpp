/*
 * Fills eight file-operation slots of the PTP entry-point table, each with the function of the
 * same name from the file operations.
 */
#include "ptp/PTPEntries.h"
#include "ptp/PTPFileOperations.h"

namespace camlink {

void FillFileEntries(PTPEntryPoints& entries) {
  entries.PTP_GetFile = PTP_GetFile;
  entries.PTP_PutFile = PTP_PutFile;
  entries.PTP_AbandonUpload = PTP_AbandonUpload;
  entries.PTP_GetFileSize = PTP_GetFileSize;
  entries.PTP_SetFileAttributes = PTP_SetFileAttributes;
  entries.PTP_SetFileTime = PTP_SetFileTime;
  entries.PTP_RemoveDirectory = PTP_RemoveDirectory;
  entries.PTP_DeleteFile = PTP_DeleteFile;
}

}  // namespace camlink
