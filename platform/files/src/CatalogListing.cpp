#include "platform/files/CatalogListing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "MacErrors.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"

namespace platform::files {

OSErr listFolder(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return errno == ENOENT || errno == ENOTDIR ? OSErr(dirNFErr) : osErrFromErrno(errno);
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name(entry->d_name);
    if (isValidItemName(name) && name != kSidecarFolderName) names.emplace_back(name);
  }
  int error = errno;
  ::closedir(folder);
  if (error != 0) return osErrFromErrno(error);
  std::sort(names.begin(), names.end());
  return noErr;
}

}  // namespace platform::files
