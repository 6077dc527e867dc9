/*
 * Implements the resource chain. files_ holds the open files with the system file at index 0,
 * current_ names the current file, and homes_ maps each owned handle to its file and index. open
 * appends a file and makes it current, and close removes one and drops its homes_ entries. find
 * searches downward from the current file's position. handle, release and detach keep homes_ in
 * step with each file's own handle slots.
 */
#include "ResourceChain.h"

#include <algorithm>

#include "MacMemory.h"
#include "platform/resources/ResourceFiles.h"

namespace platform::resources {
namespace {

constexpr SInt16 kMaxRefNum = 0x7FFF;

}  // namespace

ResourceChain::ResourceChain(std::vector<Resource> systemResources) : current_(kSystemFileRefNum) {
  files_.push_back(std::make_unique<OpenResourceFile>(kSystemFileRefNum, std::move(systemResources)));
}

std::size_t ResourceChain::position(SInt16 refNum) const {
  // Linear search that returns files_.size() when the number is not open.
  auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f->refNum() == refNum; });
  return std::size_t(it - files_.begin());
}

OSErr ResourceChain::use(SInt16 refNum) {
  if (position(refNum) == files_.size()) return resFNotFound;
  current_ = refNum;
  return noErr;
}

SInt16 ResourceChain::open(OpenResourceFile::SortedResources resources) {
  // Numbers count up and wrap, skipping those still open, so a closed file's
  // number is not handed out again at once.
  SInt16 refNum = lastRefNum_;
  do {
    // Wraps from 0x7FFF to 1, so the search never yields 0, the system file's number.
    refNum = refNum == kMaxRefNum ? 1 : SInt16(refNum + 1);
    // Coming back around to lastRefNum_ ends the search and returns 0.
    if (refNum == lastRefNum_) return 0;
  } while (position(refNum) != files_.size());
  lastRefNum_ = refNum;
  files_.push_back(std::make_unique<OpenResourceFile>(refNum, std::move(resources)));
  current_ = refNum;
  return refNum;
}

OSErr ResourceChain::close(SInt16 refNum) {
  std::size_t at = position(refNum);
  if (at == files_.size()) return resFNotFound;
  if (refNum == kSystemFileRefNum) return noErr;
  // at is at least 1 here because the system file returned above, so the current file becomes the
  // one just below; closing 3 in the chain 0, 3, 5 makes 0 current.
  if (current_ == refNum) current_ = files_[at - 1]->refNum();
  // homes_ entries go before the file is destroyed, since its destructor disposes of those
  // handles.
  forgetHandles(*files_[at]);
  files_.erase(files_.begin() + std::ptrdiff_t(at));
  return noErr;
}

void ResourceChain::replaceSystemResources(std::vector<Resource> resources) {
  // Same order as in close: drop the homes_ entries, then the old system file's destructor
  // disposes of its handles.
  forgetHandles(*files_[0]);
  files_[0] = std::make_unique<OpenResourceFile>(kSystemFileRefNum, std::move(resources));
}

void ResourceChain::forgetHandles(OpenResourceFile& file) {
  std::erase_if(homes_, [&](const auto& entry) { return entry.second.file == &file; });
}

std::optional<ResourceChain::Location> ResourceChain::find(ResType type, SInt16 id, bool currentFileOnly) const {
  std::size_t top = position(current_);
  std::size_t bottom = currentFileOnly ? top : 0;
  // at-- > bottom visits top down to bottom inclusive without unsigned wrap; top 2 and bottom 0
  // visit 2, 1, 0.
  for (std::size_t at = top + 1; at-- > bottom;) {
    // The first match wins, so a newer file hides the same type and ID in older ones.
    if (auto index = files_[at]->find(type, id)) return Location{files_[at].get(), *index};
  }
  return std::nullopt;
}

Handle ResourceChain::handle(Location where) {
  Handle h = where.file->handle(where.index);
  // insert_or_assign because a kept handle returned again maps to the same Location.
  if (h) homes_.insert_or_assign(h, where);
  return h;
}

std::optional<ResourceChain::Location> ResourceChain::home(Handle h) const {
  auto it = homes_.find(h);
  if (it == homes_.end()) return std::nullopt;
  return it->second;
}

OSErr ResourceChain::release(Handle h) {
  auto where = home(h);
  if (!where) return resNotFound;
  where->file->forget(where->index);
  homes_.erase(h);
  DisposeHandle(h);
  return noErr;
}

OSErr ResourceChain::detach(Handle h) {
  auto where = home(h);
  if (!where) return resNotFound;
  where->file->forget(where->index);
  // The handle is not disposed of; the caller owns it from here.
  homes_.erase(h);
  return noErr;
}

}  // namespace platform::resources
