// A shared library opened with every symbol bound at once and its names kept
// out of the process's global scope; closed when the object goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct link_map;

namespace platform::cf {

class SharedLibrary {
 public:
  // nullptr, with the loader's message in `error`, when it cannot be opened.
  static std::unique_ptr<SharedLibrary> open(const std::filesystem::path& file, std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of `name` when this library itself defines it; nullptr when
  // it is unknown or defined only in a library this one depends on.
  void* ownSymbol(const char* name) const;

 private:
  SharedLibrary(void* handle, link_map* map) : handle_(handle), map_(map) {}

  void* handle_;
  link_map* map_;  // identifies this library among those loaded
};

}  // namespace platform::cf
