/*
 * Maps folder paths to numeric directory IDs and back, as one process-wide registry guarded by one
 * mutex. The empty path and "/" always get the fixed IDs fsRtParID and fsRtDirID and are never
 * stored; any other path gets the next counter value the first time it is asked for, recorded in
 * both directions. moveFolder carries the IDs of a folder and everything below it to the new path,
 * forgetFolder drops a folder's whole subtree, and reset empties both maps and restarts the
 * counter.
 */
#include "platform/files/FolderRegistry.h"

#include <unordered_map>
#include <vector>

#include "Files.h"
#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

constexpr char kRootPath[] = "/";

bool isAtOrBelow(const std::string& path, const std::string& folder) {
  // A prefix match on a path boundary: "/a/b" and "/a" itself are at or below "/a", while "/ab" is
  // not.
  return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

FolderRegistry& FolderRegistry::instance() {
  static FolderRegistry registry;
  return registry;
}

SInt32 FolderRegistry::idFor(const std::string& path) {
  if (path.empty()) return fsRtParID;
  if (path == kRootPath) return fsRtDirID;
  std::lock_guard guard(mutex_);
  // try_emplace keeps the ID of a known path, so only a path seen for the first time uses up
  // nextId_ and gets its reverse entry.
  auto [entry, added] = ids_.try_emplace(path, nextId_);
  if (added) paths_.emplace(nextId_++, path);
  return entry->second;
}

bool FolderRegistry::pathFor(SInt32 id, std::string& path) const {
  if (id == fsRtParID) {
    path.clear();
    return true;
  }
  if (id == fsRtDirID) {
    path = kRootPath;
    return true;
  }
  std::lock_guard guard(mutex_);
  auto entry = paths_.find(id);
  if (entry == paths_.end()) return false;
  path = entry->second;
  return true;
}

void FolderRegistry::moveFolder(const std::string& from, const std::string& to) {
  std::lock_guard guard(mutex_);
  std::vector<std::pair<std::string, SInt32>> moved;
  for (auto entry = ids_.begin(); entry != ids_.end();) {
    // Entries already at or below the destination are dropped first: emplace below never
    // overwrites, so a stale entry there would keep the moved IDs off those paths.
    if (isAtOrBelow(entry->first, to)) {
      paths_.erase(entry->second);
      entry = ids_.erase(entry);
    } else if (isAtOrBelow(entry->first, from)) {
      // With from "/a" and to "/b", "/a/c" becomes "/b" + "/c" = "/b/c" and keeps its ID.
      moved.emplace_back(to + entry->first.substr(from.size()), entry->second);
      entry = ids_.erase(entry);
    } else {
      ++entry;
    }
  }
  // Moved entries go back in only after the scan, so the loop over ids_ never meets a key it has
  // just inserted.
  for (auto& [path, id] : moved) {
    paths_[id] = path;
    ids_.emplace(std::move(path), id);
  }
}

void FolderRegistry::forgetFolder(const std::string& path) {
  std::lock_guard guard(mutex_);
  std::erase_if(ids_, [&](const auto& entry) {
    if (!isAtOrBelow(entry.first, path)) return false;
    paths_.erase(entry.second);
    return true;
  });
}

SInt32 FolderRegistry::idForHeld(int fd) { return idFor(descriptorPath(fd)); }

void FolderRegistry::forgetHeld(int fd) { forgetFolder(descriptorPath(fd)); }

void FolderRegistry::reset() {
  std::lock_guard guard(mutex_);
  ids_.clear();
  paths_.clear();
  nextId_ = kFirstAssignedId;
}

}  // namespace platform::files
