// What the file commands keep between commands: the files the host opened
// and the upload it is writing. Guarded by the camera's state mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim::compact {

// A file the host opened: the bytes it had when opened, and where the next
// read starts.
struct OpenFile {
  std::shared_ptr<const std::vector<std::uint8_t>> data;
  std::uint64_t position = 0;
};

// The file the last command wrote a block into, and where its next block
// goes when the host continues it (upload mode 1).
struct UploadInProgress {
  std::string path;  // as the host named it
  std::uint64_t next = 0;
};

struct FileCommandState {
  static constexpr std::size_t kMaxOpenFiles = 8;

  std::map<std::uint32_t, OpenFile> openFiles;  // by handle, never 0
  std::uint32_t lastHandle = 0;
  std::optional<UploadInProgress> upload;
};

}  // namespace sim::compact
