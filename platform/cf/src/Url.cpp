#include "Url.h"

#include <system_error>

namespace platform::cf {

CFURLRef Url::create(CFAllocatorRef allocator, const std::filesystem::path& path, bool isDirectory) {
  // A zero byte would silently cut the path short in every system call.
  if (path.empty() || path.native().find('\0') != std::string::npos) return nullptr;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  if (error) return nullptr;
  // "/a/b/" normalises to "/a/b/"; the URL keeps "/a/b".
  if (!absolute.has_filename() && absolute != absolute.root_path()) {
    absolute = absolute.parent_path();
  }
  return new Url(allocator, std::move(absolute), isDirectory);
}

bool Url::equals(const Object& other) const {
  const auto& url = static_cast<const Url&>(other);
  return path_ == url.path_ && isDirectory_ == url.isDirectory_;
}

CFHashCode Url::hash() const { return std::filesystem::hash_value(path_); }

}  // namespace platform::cf
