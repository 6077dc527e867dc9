// A bundle: a directory with an optional shared library and identifier.
//
// Threads: loading, unloading and symbol lookup are serialised by the bundle's
// mutex. A symbol address stays valid only while the library stays loaded.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "BundleInfo.h"
#include "CoreFoundation/CFBundle.h"
#include "Object.h"
#include "SharedLibrary.h"

namespace platform::cf {

class Bundle final : public Object {
 public:
  // `directory` is canonical.
  Bundle(std::filesystem::path directory, const BundleInfo& info);
  ~Bundle() override;

  static Bundle* from(CFTypeRef cf) { return objectAs<Bundle>(cf, kBundleTypeID); }

  CFTypeID typeID() const override { return kBundleTypeID; }

  const std::filesystem::path& directory() const { return directory_; }
  // NULL when the Info gives none.
  CFStringRef identifier() const { return identifier_; }

  bool load();
  void unload();
  bool isLoaded();
  // Loads the library when needed; nullptr when that fails or the library
  // itself does not define `name`.
  void* symbol(const char* name);
  std::string loadError();

 private:
  bool loadLocked();

  const std::filesystem::path directory_;
  const std::string executable_;
  CFStringRef identifier_;
  std::mutex mutex_;
  std::unique_ptr<SharedLibrary> library_;  // guarded by mutex_
  std::string loadError_;                   // guarded by mutex_
};

}  // namespace platform::cf
