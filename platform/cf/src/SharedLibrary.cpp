#include "SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

namespace platform::cf {

std::unique_ptr<SharedLibrary> SharedLibrary::open(std::unique_ptr<files::HeldLoadFolder> folder,
                                                   const std::string& name, std::string& error) {
  void* handle = folder->openLibrary(name, error);
  if (!handle) return nullptr;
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
