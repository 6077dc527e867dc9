// Catalogue information: the items of a folder by index, by name, and the
// folder itself.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "Files.h"
#include "platform/PascalString.h"
#include "platform/files/CatalogListing.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/ItemLook.h"
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ReachedName.h"
#include "platform/files/Volume.h"

using namespace platform::files;

namespace {

// The item's name as the catalogue gives it out (the root's is the volume's).
std::string_view catalogName(const std::string& path) {
  return path == "/" ? std::string_view(kVolumeName) : leafOf(path);
}

// Item `index` of the folder held as `folder` (at `folderPath`), its name
// and how it looks.
OSErr lookAtListedItem(int folder, const std::string& folderPath, std::size_t index, std::string& name,
                       ItemLook& look) {
  if (OSErr err = listedItem(folder, index, false, name)) return err;
  const OSErr err = lookAtItemIn(folder, folderPath, name, look);
  if (err != fnfErr) return err;
  // Gone since the listing was read: the folder as it is now.
  if (OSErr again = listedItem(folder, index, true, name)) return again;
  return lookAtItemIn(folder, folderPath, name, look);
}

// The item the parameter block asks about, looked at by the road, and its
// name into ioNamePtr when the block asks for it by index or as the folder
// itself.
OSErr locateItem(const HFileInfo& block, std::string& path, ItemLook& look) {
  if (block.ioFDirIndex == 0) {
    if (OSErr err = pathOfItem(block.ioVRefNum, block.ioDirID, platform::pascalView(block.ioNamePtr), path)) {
      return err;
    }
    if (path.empty()) return fnfErr;
    return lookAtItem(path, true, true, look);
  }
  std::string folder;
  if (OSErr err = pathOfFolder(block.ioVRefNum, block.ioDirID, folder)) return err;
  ReachedName reached(PlaceRule::kNamed, ReachFor::kLook);
  if (OSErr err = reachFolderToLook(folder, reached)) return err;
  if (block.ioFDirIndex < 0) {
    path = folder;
    if (OSErr err = statusOfCall(::fstat(reached.folder(), &look.info))) return err;
  } else {
    std::string name;
    if (OSErr err = lookAtListedItem(reached.folder(), folder, std::size_t(block.ioFDirIndex), name, look)) {
      return err;
    }
    path = joinPath(folder, name);
  }
  std::string_view name = catalogName(path);
  if (!isValidItemName(name)) return bdNamErr;
  if (block.ioNamePtr != nullptr) platform::setPascal(block.ioNamePtr, kMaxNameLength, name);
  return noErr;
}

SInt32 clampedLength(off_t length) { return SInt32(std::min<off_t>(length, INT32_MAX)); }

template <class Info>
void fillCommon(Info& info, SInt8 attributes) {
  info.ioVRefNum = kVolumeRefNum;
  info.ioFRefNum = 0;
  info.ioFlAttrib = attributes;
  info.ioACUser = 0;
}

void fillFolder(DirInfo& info, const std::string& path) {
  fillCommon(info, kioFlAttribDirMask);
  info.ioDrUsrWds = DInfo{};
  info.ioDrDirID = FolderRegistry::instance().idFor(path);
  info.ioDrParID = FolderRegistry::instance().idFor(parentPath(path));
}

// Files have no IDs here: ioDirID is left as the caller set it.
void fillFile(HFileInfo& info, const std::string& path, const ItemLook& look) {
  fillCommon(info, 0);
  const FinderTypes& types = look.types;
  const struct stat& status = look.info;
  info.ioFlFndrInfo = FInfo{};
  info.ioFlFndrInfo.fdType = types.type;
  info.ioFlFndrInfo.fdCreator = types.creator;
  info.ioFlLgLen = clampedLength(status.st_size);
  info.ioFlPyLen = clampedLength(off_t(status.st_blocks) * 512);
  info.ioFlRLgLen = 0;
  info.ioFlRPyLen = 0;
  info.ioFlParID = FolderRegistry::instance().idFor(parentPath(path));
}

OSErr catalogInfo(CInfoPBRec& block) {
  std::string path;
  ItemLook look;
  if (OSErr err = locateItem(block.hFileInfo, path, look)) return err;
  if (S_ISDIR(look.info.st_mode)) {
    fillFolder(block.dirInfo, path);
  } else {
    fillFile(block.hFileInfo, path, look);
  }
  return noErr;
}

}  // namespace

OSErr PBGetCatInfoSync(CInfoPBPtr paramBlock) {
  if (paramBlock == nullptr) return paramErr;
  OSErr err = catalogInfo(*paramBlock);
  paramBlock->hFileInfo.ioResult = err;
  return err;
}
