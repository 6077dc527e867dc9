/*
 * Loads a bundle's shared library on demand. Every public method takes the bundle's mutex and
 * works through loadLocked, so loading, unloading, lookups and the stored error never interleave.
 */
#include "Bundle.h"

#include <utility>

#include "String.h"

namespace platform::cf {

// An empty identifier leaves identifier_ NULL; otherwise a UTF-8 string is created here and
// released in the destructor.
Bundle::Bundle(std::filesystem::path directory, const BundleInfo& info)
    : Object(nullptr),
      directory_(std::move(directory)),
      executable_(info.executable),
      identifier_(info.identifier.empty() ? nullptr : String::create(nullptr, info.identifier, kCFStringEncodingUTF8)) {
}

Bundle::~Bundle() { CFRelease(identifier_); }

bool Bundle::load() {
  std::lock_guard lock(mutex_);
  return loadLocked();
}

bool Bundle::loadLocked() {
  // Already loaded: success without reopening, and loadError_ stays as it was.
  if (library_) return true;
  if (executable_.empty()) {
    loadError_ = "bundle " + directory_.string() + " names no executable";
    return false;
  }
  loadError_.clear();
  library_ = SharedLibrary::open(std::make_unique<files::HeldLoadFolder>(directory_.string()), executable_, loadError_);
  return library_ != nullptr;
}

void Bundle::unload() {
  std::lock_guard lock(mutex_);
  library_.reset();
}

bool Bundle::isLoaded() {
  std::lock_guard lock(mutex_);
  return library_ != nullptr;
}

void* Bundle::symbol(const char* name) {
  std::lock_guard lock(mutex_);
  return loadLocked() ? library_->ownSymbol(name) : nullptr;
}

std::string Bundle::loadError() {
  std::lock_guard lock(mutex_);
  return loadError_;
}

}  // namespace platform::cf
