#include "SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

namespace platform::cf {

std::unique_ptr<SharedLibrary> SharedLibrary::open(std::unique_ptr<files::HeldLoadFolder> folder,
                                                   const std::string& name, std::string& error) {
  const std::string file = folder->pathThrough(name, error);
  if (file.empty()) return nullptr;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader names the file by the path it was given: the person knows
    // it by the folder's.
    const char* message = dlerror();
    error = message ? message : "cannot load " + file;
    if (error.compare(0, file.size(), file) == 0) error.replace(0, file.size(), folder->path() + "/" + name);
    return nullptr;
  }
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) {
    error = "cannot identify " + folder->path() + "/" + name;
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(std::move(folder), handle, map));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::ownSymbol(const char* name) const {
  // dlsym also searches the libraries this one depends on; the symbol counts
  // only when the object that holds its address is this library.
  void* address = dlsym(handle_, name);
  if (!address) return nullptr;
  Dl_info info;
  link_map* owner = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) {
    return nullptr;
  }
  return owner == map_ ? address : nullptr;
}

}  // namespace platform::cf
