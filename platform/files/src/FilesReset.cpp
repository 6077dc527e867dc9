/*
 * Returns the files layer to its starting state between tests: clears open files and folder IDs,
 * restores the folder root, temporary folder, attribute support and free space, and passes empty
 * test hooks.
 */
#include "platform/files/FilesReset.h"

#include "platform/files/DiskSpace.h"
#include "platform/files/FileStepHook.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/OpenFileTable.h"
#include "platform/files/PendingFile.h"
#include "platform/files/TemporaryRunFolder.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files {

void resetForTests() {
  OpenFileTable::instance().clear();
  FolderRegistry::instance().reset();
  setFolderRootForTests({});
  forgetTemporaryRunFolder();
  setExtendedAttributesAvailableForTests(true);
  // With kNoFreeSpaceLimit, every later claimFreeSpace is granted all it asks.
  setFreeSpaceForTests(kNoFreeSpaceLimit);
  setFileStepHookForTests({});
  watchSaveStepsForTests({});
  openUnnamedFilesWithForTests({});
  refuseNamingCallsForTests({});
  flushFilesWithForTests({});
  lookWhileTemporarilyNamedForTests({});
}

}  // namespace platform::files
