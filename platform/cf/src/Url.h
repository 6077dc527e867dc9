// A file URL: an absolute, lexically normalised path and whether it names a directory.
#pragma once

#include <filesystem>

#include "CoreFoundation/CFURL.h"
#include "Object.h"

namespace platform::cf {

class Url final : public Object {
 public:
  static const Url* from(CFTypeRef cf) { return objectAs<const Url>(cf, kUrlTypeID); }
  // A new URL for `path` (made absolute against the working directory), or
  // NULL when the path is empty, holds a zero byte or cannot be made absolute.
  static CFURLRef create(CFAllocatorRef allocator, const std::filesystem::path& path, bool isDirectory);

  CFTypeID typeID() const override { return kUrlTypeID; }
  bool equals(const Object& other) const override;
  CFHashCode hash() const override;

  const std::filesystem::path& path() const { return path_; }

 private:
  Url(CFAllocatorRef allocator, std::filesystem::path path, bool isDirectory)
      : Object(allocator), path_(std::move(path)), isDirectory_(isDirectory) {}

  std::filesystem::path path_;
  bool isDirectory_;
};

}  // namespace platform::cf
