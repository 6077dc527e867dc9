// A memory card in one of the camera's slots: a tree of folders and files in
// memory, with a capacity, a label and a write-protect switch.
//
// Paths inside a card are names separated by backslashes, matched without
// regard to ASCII case, as on the camera's file system ("DCIM\100QUILL\A.JPG");
// empty names (leading, trailing or doubled backslashes) are skipped.
// The card model does not enforce write protection: it is the camera's rule
// for what the host asks, not for how a test fills a card.
// Not thread-safe: the camera guards its cards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim::compact {

struct CardFile {
  std::string name;
  // Shared, so that a transfer in progress keeps the bytes it is sending;
  // a change to a file shared this way replaces its bytes (copy on write).
  // Empty until first read for a file added with a maker: read bytes().
  mutable std::shared_ptr<const std::vector<std::uint8_t>> data;
  std::uint16_t attributes = 0;
  std::uint32_t timeStamp = 0;  // camera seconds since 1970-01-01, local time
  // A file added with a maker (a sample picture) is made when first read, so
  // that pictures nobody reads take no memory: how, and the size it will have.
  mutable std::function<std::vector<std::uint8_t>()> make = nullptr;
  std::uint64_t madeSize = 0;

  std::uint64_t size() const { return data ? data->size() : make ? madeSize : 0; }
  // The file's bytes, made now when they are still to be made.
  const std::shared_ptr<const std::vector<std::uint8_t>>& bytes() const;
};

struct CardFolder {
  std::string name;
  std::vector<CardFolder> folders;
  std::vector<CardFile> files;
};

// Why a change to a card could not be made.
enum class CardResult : std::uint8_t {
  ok,
  notFound,   // no such file or folder
  noParent,   // the folder that would hold it does not exist
  nameTaken,  // a file or folder of that name exists
  notEmpty,   // the folder still holds files or folders
  full,       // the card has no room for the bytes
  beyondEnd,  // a write would leave a gap after the end of the file
};

class MemoryCard {
 public:
  // `driveName` is how the camera names the card's volume, e.g. "A:\".
  MemoryCard(std::string driveName, std::uint64_t capacityBytes);

  const std::string& driveName() const { return driveName_; }
  const std::string& label() const { return label_; }
  std::uint64_t capacityBytes() const { return capacityBytes_; }
  std::uint64_t usedBytes() const { return usedBytes_; }
  std::uint64_t freeBytes() const { return capacityBytes_ - usedBytes_; }
  bool isWriteProtected() const { return writeProtected_; }
  void setWriteProtected(bool on) { writeProtected_ = on; }
  const CardFolder& root() const { return root_; }

  // Creates the folder and any missing folder on its way; true when it exists
  // afterwards, false when a file of one of those names is in the way or the
  // path names nothing.
  bool addFolder(std::string_view path);
  // Adds a file to an existing folder; false when the folder is missing, the
  // name is taken or the card has no room for the data.
  bool addFile(std::string_view path, std::vector<std::uint8_t> data, std::uint16_t attributes = 0,
               std::uint32_t timeStamp = 0);
  // Adds a file of `size` bytes that make() gives when the file is first read.
  bool addFileMadeOnDemand(std::string_view path, std::uint64_t size, std::function<std::vector<std::uint8_t>()> make,
                           std::uint16_t attributes = 0, std::uint32_t timeStamp = 0);
  const CardFile* findFile(std::string_view path) const;
  const CardFolder* findFolder(std::string_view path) const;

  // Empties the card and gives it `label`.
  void format(std::string label);

  // --- Changes the camera makes for the host ---
  // The file of `path`, to change its attributes or time stamp; null when
  // there is none. Its bytes change only through writeFile.
  CardFile* findFile(std::string_view path);
  // A new folder in an existing one.
  CardResult createFolder(std::string_view path);
  // Removes an empty folder.
  CardResult removeFolder(std::string_view path);
  // Creates an empty file, or empties the file of that name.
  CardResult createFile(std::string_view path, std::uint32_t timeStamp);
  // Writes `bytes` at `offset` of an existing file (at most its size),
  // extending it; the card must have room for what extends it.
  CardResult writeFile(std::string_view path, std::uint64_t offset, std::span<const std::uint8_t> bytes);
  CardResult removeFile(std::string_view path);

 private:
  // A new file's entry, its size counted; null when it cannot be added.
  CardFile* addFileEntry(std::string_view path, std::uint64_t size, std::uint16_t attributes, std::uint32_t timeStamp);

  std::string driveName_;
  std::string label_;
  std::uint64_t capacityBytes_;
  std::uint64_t usedBytes_ = 0;
  bool writeProtected_ = false;
  CardFolder root_;
};

// Whether two names are equal without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);
// Whether two drive names name the same drive: ASCII case and a trailing
// backslash do not matter ("a:" and "A:\\" are one drive).
bool sameDrive(std::string_view a, std::string_view b);
// A drive name without its trailing backslash, as the camera lists it.
std::string_view bareDriveName(std::string_view driveName);

}  // namespace sim::compact
