#include "platform/FilesReset.h"

#include "platform/FinderInfoStore.h"
#include "platform/FolderRegistry.h"
#include "platform/FolderRoot.h"
#include "platform/OpenFileTable.h"

namespace platform::files {

void resetForTests() {
  OpenFileTable::instance().clear();
  FolderRegistry::instance().reset();
  setFolderRootForTests({});
  setExtendedAttributesAvailableForTests(true);
}

}  // namespace platform::files
