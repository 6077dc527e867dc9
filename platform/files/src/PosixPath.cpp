/*
 * Builds and splits slash-separated POSIX path strings, and turns relative paths into absolute,
 * normalized ones.
 */
#include "platform/files/PosixPath.h"

#include <filesystem>
#include <system_error>

namespace platform::files {

std::string joinPath(std::string_view folder, std::string_view leaf) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += leaf;
  return path;
}

std::string parentPath(std::string_view path) {
  // Root and the empty path have no parent; "/a" gives "/", and "/a/b" gives "/a".
  if (path == "/" || path.empty()) return {};
  auto slash = path.rfind('/');
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string_view leafOf(std::string_view path) {
  if (path == "/" || path.empty()) return {};
  return path.substr(path.rfind('/') + 1);
}

std::optional<std::string> normalAbsolutePath(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  if (error) return std::nullopt;
  std::string normal = absolute.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// The path names the descriptor through /proc, so it only resolves where /proc is mounted.
std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace platform::files
