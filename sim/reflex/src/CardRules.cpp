/*
 * Enforces a card's file-system rules on one Volume for the driver operations: uploads in blocks,
 * file deletion, and folder creation and removal. Folders are full paths below the volume in
 * `folders`, and files are keys of `files`; both use backslashes. `freeSpace` is kept in
 * kilobytes: each file is charged its size rounded up to whole kilobytes, and that charge is given
 * back when the file goes. Every check runs before anything changes. The one exception is the
 * card-full case of a continued upload, which drops the partial file.
 */
#include "CardRules.h"

#include <algorithm>
#include <cstring>

namespace sim::reflex {
namespace {

// An empty folder name is the volume's root, which always exists; every other folder must be
// listed in `folders`.
bool hasFolder(const Volume& volume, const std::string& folder) {
  return folder.empty() || std::find(volume.folders.begin(), volume.folders.end(), folder) != volume.folders.end();
}

// Splits at the last backslash, so "DCIM\100REFLX\IMG.JPG" gives "DCIM\100REFLX", and a name with
// no backslash gives the root "".
std::string parentOf(const std::string& path) {
  std::size_t split = path.rfind('\\');
  return split == std::string::npos ? std::string() : path.substr(0, split);
}

// Whether the card's file system holds `path`, below the volume, at all.
bool holdsPath(const Volume& volume, const std::string& path) {
  // The volume name and its backslash count towards the limit: on "A:" a path below the volume can
  // have at most 255 - 3 = 252 characters.
  return volume.name.size() + 1 + path.size() <= kMostCardPathChars;
}

// The kilobytes a file of `bytes` takes on the card.
UInt32 spaceOf(std::size_t bytes) { return UInt32((bytes + kSpaceUnitBytes - 1) / kSpaceUnitBytes); }

// The trailing backslash keeps "DCIM\100" from counting "DCIM\1000" or "DCIM\100X.JPG" as being
// inside it.
bool holdsAnything(const Volume& volume, const std::string& folder) {
  const std::string prefix = folder + "\\";
  auto inside = [&](const std::string& path) { return path.compare(0, prefix.size(), prefix) == 0; };
  return std::any_of(volume.folders.begin(), volume.folders.end(), inside) ||
         std::any_of(volume.files.begin(), volume.files.end(), [&](const auto& entry) { return inside(entry.first); });
}

}  // namespace

// Checks run in order: path length, then the parent folder, then a folder of the same name, then
// the data pointer, then the offset. The card is changed only once they have all passed.
dsERRORCODE writeFileBlock(Volume& volume, const std::string& file, UInt32 offset, const void* data, UInt32 length) {
  if (!holdsPath(volume, file)) return kDrvNameTooLong;
  if (file.empty() || !hasFolder(volume, parentOf(file))) return kDrvNotFound;
  if (hasFolder(volume, file)) return kDrvIsFolder;
  if (!data && length != 0) return kDrvBadArgument;
  auto existing = volume.files.find(file);
  // Offset 0 discards the old contents, so the old size counts as 0 and the file is rebuilt from
  // nothing.
  std::size_t oldSize = offset == 0 || existing == volume.files.end() ? 0 : existing->second.size();
  // A block must start at or before the current end, so no gap is left: for a 2048-byte file,
  // offset 2048 is accepted and offset 2049 is refused.
  if (offset > oldSize) return kDrvBadArgument;
  // A block that ends inside the file overwrites bytes without shrinking it, because the new size
  // is at least the old one.
  std::size_t newSize = std::max(oldSize, std::size_t{offset} + length);
  // Space the file takes now (nothing when it starts anew) against what it will take.
  UInt32 freed = existing == volume.files.end() ? 0 : spaceOf(existing->second.size());
  // Example: 5 KB free and an existing 2048-byte file (2 KB) get a block at offset 2048 of length
  // 6000. The new size is 8048 bytes, which is 8 KB, more than 5 + 2, so the card is full. The
  // partial file is erased and free space becomes 7.
  if (spaceOf(newSize) > volume.freeSpace + freed) {
    // The upload cannot end on this card: nothing of it stays (its first
    // block replaced what the file held before).
    if (offset != 0 && existing != volume.files.end()) {
      volume.freeSpace += freed;
      volume.files.erase(existing);
    }
    return kDrvCardFull;
  }
  // For a new file, operator[] creates the empty entry.
  std::vector<UInt8>& bytes = volume.files[file];
  if (offset == 0) bytes.clear();
  bytes.resize(newSize);
  if (length) std::memcpy(bytes.data() + offset, data, length);
  // The check above guarantees that spaceOf(newSize) is at most freeSpace + freed, so this never
  // goes below zero.
  volume.freeSpace = volume.freeSpace + freed - spaceOf(newSize);
  return 0;
}

// Only files are deleted here; a path that names a folder is answered with kDrvIsFolder rather
// than kDrvNotFound.
dsERRORCODE deleteFile(Volume& volume, const std::string& file) {
  auto found = volume.files.find(file);
  if (found == volume.files.end()) return hasFolder(volume, file) ? kDrvIsFolder : kDrvNotFound;
  volume.freeSpace += spaceOf(found->second.size());
  volume.files.erase(found);
  return 0;
}

// A folder may not take the name of an existing file, just as writeFileBlock refuses a file with a
// folder's name.
dsERRORCODE makeFolder(Volume& volume, const std::string& folder) {
  if (!holdsPath(volume, folder)) return kDrvNameTooLong;
  if (folder.empty() || !hasFolder(volume, parentOf(folder))) return kDrvNotFound;
  if (hasFolder(volume, folder) || volume.files.count(folder)) return kDrvExists;
  volume.folders.push_back(folder);
  return 0;
}

// The root (an empty name) cannot be removed. Neither can a folder that still holds a file or a
// subfolder at any depth.
dsERRORCODE removeFolder(Volume& volume, const std::string& folder) {
  auto found = std::find(volume.folders.begin(), volume.folders.end(), folder);
  if (folder.empty() || found == volume.folders.end()) return kDrvNotFound;
  if (holdsAnything(volume, folder)) return kDrvNotEmpty;
  volume.folders.erase(found);
  return 0;
}

}  // namespace sim::reflex
