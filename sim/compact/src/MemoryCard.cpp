/*
 * Keeps a memory card's folder tree in memory and tracks its used bytes against its capacity.
 * Paths are split on the separator into names that match case-insensitively. locate walks all but
 * the last name as folders and returns the parent folder with the final name, which the create,
 * find and remove methods build on. File bytes sit behind shared pointers so that downloads and
 * open handles can keep a snapshot; writeFile copies bytes held elsewhere and changes them in
 * place otherwise. A file can instead carry a maker that produces its bytes on first access.
 */
#include "sim/compact/MemoryCard.h"

#include <algorithm>
#include <span>
#include <utility>

#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

// Empty names are dropped, so leading, trailing and doubled separators are ignored: separator, A,
// two separators, B gives the names A and B.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    std::size_t end = path.find(kPathSeparator);
    std::string_view name = path.substr(0, end);
    if (!name.empty()) names.push_back(name);
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
  }
  return names;
}

// Works on const and non-const folders alike and returns a pointer of matching constness. Names
// compare through sameName.
template <class Folder>
auto* childFolder(Folder& folder, std::string_view name) {
  auto it = std::find_if(folder.folders.begin(), folder.folders.end(),
                         [&](const CardFolder& f) { return sameName(f.name, name); });
  return it == folder.folders.end() ? nullptr : &*it;
}

template <class Folder>
auto* childFile(Folder& folder, std::string_view name) {
  auto it =
      std::find_if(folder.files.begin(), folder.files.end(), [&](const CardFile& f) { return sameName(f.name, name); });
  return it == folder.files.end() ? nullptr : &*it;
}

// The folder that `names` lead to from `folder`, or null.
template <class Folder>
Folder* walk(Folder& folder, std::span<const std::string_view> names) {
  Folder* current = &folder;
  for (std::string_view name : names) {
    current = childFolder(*current, name);
    if (!current) return nullptr;
  }
  return current;
}

// Where `path` lies: the folder that holds (or would hold) it, null when
// that folder does not exist, and its last name, empty when the path names
// nothing. The name is a view into `path`.
template <class Folder>
std::pair<Folder*, std::string_view> locate(Folder& root, std::string_view path) {
  std::vector<std::string_view> names = splitPath(path);
  // An empty path, or one made only of separators, names nothing.
  if (names.empty()) return {nullptr, {}};
  // All names but the last are walked as folders, so DCIM, 100, IMG.JPG walks DCIM then 100 and
  // returns IMG.JPG as the name.
  return {walk(root, std::span<const std::string_view>(names).first(names.size() - 1)), names.back()};
}

// Erases `item`, an element of `items`.
template <class Item>
void eraseItem(std::vector<Item>& items, const Item* item) {
  // The item must point into items, and its index is its distance from the start of their storage.
  items.erase(items.begin() + (item - items.data()));
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  // Only ASCII A to Z are folded, so other letters must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view bareDriveName(std::string_view driveName) {
  while (!driveName.empty() && driveName.back() == kPathSeparator) driveName.remove_suffix(1);
  return driveName;
}

bool sameDrive(std::string_view a, std::string_view b) { return sameName(bareDriveName(a), bareDriveName(b)); }

MemoryCard::MemoryCard(std::string driveName, std::uint64_t capacityBytes)
    : driveName_(std::move(driveName)), capacityBytes_(capacityBytes) {}

// Creates each missing folder along the way, and an existing folder path still succeeds. It fails
// if any name on the way is a file, and it never changes the used bytes.
bool MemoryCard::addFolder(std::string_view path) {
  std::vector<std::string_view> names = splitPath(path);
  if (names.empty()) return false;
  CardFolder* current = &root_;
  for (std::string_view name : names) {
    if (childFile(*current, name)) return false;
    CardFolder* next = childFolder(*current, name);
    if (!next) {
      // The push goes into current's own list, so current stays put, and next is taken after the
      // push.
      current->folders.push_back(CardFolder{std::string(name), {}, {}});
      next = &current->folders.back();
    }
    current = next;
  }
  return true;
}

bool MemoryCard::addFile(std::string_view path, std::vector<std::uint8_t> data, std::uint16_t attributes,
                         std::uint32_t timeStamp) {
  // Space for the data's size is counted before the bytes are stored, and on failure the data is
  // dropped.
  CardFile* file = addFileEntry(path, data.size(), attributes, timeStamp);
  // Made mutable, so that writeFile may change bytes nobody else holds.
  if (file) file->data = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
  return file != nullptr;
}

// The size is counted now, but the bytes are produced only when first asked for, and madeSize
// fixes their length.
bool MemoryCard::addFileMadeOnDemand(std::string_view path, std::uint64_t size,
                                     std::function<std::vector<std::uint8_t>()> make, std::uint16_t attributes,
                                     std::uint32_t timeStamp) {
  CardFile* file = addFileEntry(path, size, attributes, timeStamp);
  if (!file) return false;
  file->make = std::move(make);
  file->madeSize = size;
  return true;
}

CardFile* MemoryCard::addFileEntry(std::string_view path, std::uint64_t size, std::uint16_t attributes,
                                   std::uint32_t timeStamp) {
  auto [folder, name] = locate(root_, path);
  // Fails on a missing parent, an empty name, or too little free space, all checked before
  // anything changes.
  if (!folder || name.empty() || size > freeBytes()) return nullptr;
  // A file may not share its name with a file or a folder in the same folder.
  if (childFile(*folder, name) || childFolder(*folder, name)) return nullptr;
  usedBytes_ += size;
  folder->files.push_back(CardFile{std::string(name), nullptr, attributes, timeStamp, nullptr, 0});
  return &folder->files.back();
}

// Although const, this fills data and drops make on the first call, so every later call returns
// the same bytes.
const std::shared_ptr<const std::vector<std::uint8_t>>& CardFile::bytes() const {
  if (!data && make) {
    // Made mutable, as addFile's bytes are. The size was counted when added.
    std::vector<std::uint8_t> made = make();
    // If make returns 900 bytes for a madeSize of 1000, 100 zero bytes are appended; if it returns
    // 1200, they are cut to 1000.
    made.resize(madeSize);
    data = std::make_shared<std::vector<std::uint8_t>>(std::move(made));
    // Dropping make means it runs at most once.
    make = nullptr;
  }
  return data;
}

const CardFile* MemoryCard::findFile(std::string_view path) const {
  auto [folder, name] = locate(root_, path);
  return folder ? childFile(*folder, name) : nullptr;
}

const CardFolder* MemoryCard::findFolder(std::string_view path) const {
  // Unlike findFile, an empty path gives the root itself, since walking no names stays at the
  // root.
  std::vector<std::string_view> names = splitPath(path);
  return walk(root_, std::span<const std::string_view>(names));
}

// Drops every folder and file and frees all space; the capacity and drive name stay.
void MemoryCard::format(std::string label) {
  root_ = CardFolder{};
  usedBytes_ = 0;
  label_ = std::move(label);
}

CardFile* MemoryCard::findFile(std::string_view path) {
  // The const lookup is shared, and its result points into this non-const card's own tree.
  return const_cast<CardFile*>(std::as_const(*this).findFile(path));
}

CardResult MemoryCard::createFolder(std::string_view path) {
  auto [parent, name] = locate(root_, path);
  // An empty name counts as not found before the parent is checked.
  if (name.empty()) return CardResult::notFound;
  if (!parent) return CardResult::noParent;
  if (childFolder(*parent, name) || childFile(*parent, name)) return CardResult::nameTaken;
  parent->folders.push_back(CardFolder{std::string(name), {}, {}});
  return CardResult::ok;
}

CardResult MemoryCard::removeFolder(std::string_view path) {
  auto [parent, name] = locate(root_, path);
  CardFolder* folder = parent ? childFolder(*parent, name) : nullptr;
  if (!folder) return CardResult::notFound;
  // Only an empty folder is removed; its contents are never removed with it.
  if (!folder->folders.empty() || !folder->files.empty()) return CardResult::notEmpty;
  eraseItem(parent->folders, folder);
  return CardResult::ok;
}

CardResult MemoryCard::createFile(std::string_view path, std::uint32_t timeStamp) {
  auto [folder, name] = locate(root_, path);
  if (name.empty()) return CardResult::notFound;
  if (!folder) return CardResult::noParent;
  // An existing file of that name is emptied in place rather than refused, while a folder of that
  // name is refused.
  if (childFolder(*folder, name)) return CardResult::nameTaken;
  CardFile* file = childFile(*folder, name);
  if (!file) {
    folder->files.push_back(CardFile{std::string(name), nullptr, 0, timeStamp, nullptr, 0});
    file = &folder->files.back();
  }
  // The file's old size goes back to free space, as its bytes become an empty vector and any maker
  // is dropped.
  usedBytes_ -= file->size();
  file->data = std::make_shared<std::vector<std::uint8_t>>();
  file->make = nullptr;
  file->timeStamp = timeStamp;
  return CardResult::ok;
}

CardResult MemoryCard::writeFile(std::string_view path, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  CardFile* file = findFile(path);
  if (!file) return CardResult::notFound;
  std::uint64_t size = file->size();
  // A write may start at the end but not past it, so no gap is left. At size 100, offset 100
  // appends and offset 101 fails.
  if (offset > size) return CardResult::beyondEnd;
  std::uint64_t end = offset + bytes.size();
  // Only bytes past the old end count against free space. With size 100, offset 80 and 50 bytes,
  // end is 130 and growth is 30.
  std::uint64_t growth = end > size ? end - size : 0;
  if (growth > freeBytes()) return CardResult::full;
  // The card made every file's bytes mutable; bytes someone else still holds
  // (a transfer, a copy of the card) are copied instead of changed.
  std::shared_ptr<std::vector<std::uint8_t>> target;
  // On-demand bytes are made first so that the write lands on their contents.
  file->bytes();
  // A use count of 1 means only the file holds the bytes, so they are changed in place. The const
  // cast relies on each card vector having been created non-const.
  if (file->data && file->data.use_count() == 1) {
    target = std::const_pointer_cast<std::vector<std::uint8_t>>(file->data);
  } else {
    target = file->data ? std::make_shared<std::vector<std::uint8_t>>(*file->data)
                        : std::make_shared<std::vector<std::uint8_t>>();
  }
  // The vector only grows, so a write inside the file keeps its length.
  if (end > target->size()) target->resize(end);
  std::copy(bytes.begin(), bytes.end(), target->begin() + std::ptrdiff_t(offset));
  file->data = std::move(target);
  usedBytes_ += growth;
  return CardResult::ok;
}

CardResult MemoryCard::removeFile(std::string_view path) {
  auto [folder, name] = locate(root_, path);
  CardFile* file = folder ? childFile(*folder, name) : nullptr;
  if (!file) return CardResult::notFound;
  // The file's size returns to free space, and eraseItem then drops the file from its folder.
  usedBytes_ -= file->size();
  eraseItem(folder->files, file);
  return CardResult::ok;
}

}  // namespace sim::compact
