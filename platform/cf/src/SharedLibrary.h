// A shared library opened with every symbol bound at once and its names kept
// out of the process's global scope; closed when the object goes.
#pragma once

#include <memory>
#include <string>

#include "platform/files/LoadFolder.h"

struct link_map;

namespace platform::cf {

class SharedLibrary {
 public:
  // The library `name` in the held `folder`, loaded through it (the folder
  // stays held while the library is loaded, so that the name the loader
  // keeps for it leads to it). nullptr, with why in `error` (the refusal or
  // the loader's message), when it cannot be opened.
  static std::unique_ptr<SharedLibrary> open(std::unique_ptr<files::HeldLoadFolder> folder, const std::string& name,
                                             std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of `name` when this library itself defines it; nullptr when
  // it is unknown or defined only in a library this one depends on.
  void* ownSymbol(const char* name) const;

 private:
  SharedLibrary(std::unique_ptr<files::HeldLoadFolder> folder, void* handle, link_map* map)
      : folder_(std::move(folder)), handle_(handle), map_(map) {}

  std::unique_ptr<files::HeldLoadFolder> folder_;
  void* handle_;
  link_map* map_;  // identifies this library among those loaded
};

}  // namespace platform::cf
