#include "sim/compact/MemoryCard.h"

#include <algorithm>
#include <span>

namespace sim::compact {
namespace {

constexpr char kPathSeparator = '\\';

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

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

MemoryCard::MemoryCard(std::string driveName, std::uint64_t capacityBytes)
    : driveName_(std::move(driveName)), capacityBytes_(capacityBytes) {}

bool MemoryCard::addFolder(std::string_view path) {
  std::vector<std::string_view> names = splitPath(path);
  if (names.empty()) return false;
  CardFolder* current = &root_;
  for (std::string_view name : names) {
    if (childFile(*current, name)) return false;
    CardFolder* next = childFolder(*current, name);
    if (!next) {
      current->folders.push_back(CardFolder{std::string(name), {}, {}});
      next = &current->folders.back();
    }
    current = next;
  }
  return true;
}

bool MemoryCard::addFile(std::string_view path, std::vector<std::uint8_t> data, std::uint16_t attributes,
                         std::uint32_t timeStamp) {
  std::vector<std::string_view> names = splitPath(path);
  if (names.empty() || data.size() > freeBytes()) return false;
  CardFolder* folder = walk(root_, std::span(names).first(names.size() - 1));
  std::string_view name = names.back();
  if (!folder || childFile(*folder, name) || childFolder(*folder, name)) return false;
  usedBytes_ += data.size();
  folder->files.push_back(CardFile{
      std::string(name), std::make_shared<const std::vector<std::uint8_t>>(std::move(data)), attributes, timeStamp});
  return true;
}

const CardFile* MemoryCard::findFile(std::string_view path) const {
  std::vector<std::string_view> names = splitPath(path);
  if (names.empty()) return nullptr;
  const CardFolder* folder = walk(root_, std::span(names).first(names.size() - 1));
  return folder ? childFile(*folder, names.back()) : nullptr;
}

const CardFolder* MemoryCard::findFolder(std::string_view path) const {
  std::vector<std::string_view> names = splitPath(path);
  return walk(root_, std::span<const std::string_view>(names));
}

void MemoryCard::format(std::string label) {
  root_ = CardFolder{};
  usedBytes_ = 0;
  label_ = std::move(label);
}

}  // namespace sim::compact
