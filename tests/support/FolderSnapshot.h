// What a folder holds, for tests that check nothing in it changed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace testsupport {

// Every item below `folder` (links not followed), by its path relative to
// `folder`: "folder", "link to <target>" or "file <bytes>".
inline std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> items;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    std::string& item = items[entry.path().lexically_relative(folder).string()];
    if (entry.is_symlink()) {
      item = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      item = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      item = "folder";
    }
  }
  return items;
}

}  // namespace testsupport
