// Absolute POSIX paths as strings, composed and split lexically.
//
// Paths here are absolute and normal ("/", "/a/b": no ".", "..", duplicate or
// trailing slashes). The empty path stands for the pseudo-folder that holds
// the root (fsRtParID).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

std::string joinPath(std::string_view folder, std::string_view leaf);
// The folder holding path: "/" for "/a", "" for "/".
std::string parentPath(std::string_view path);
// The last component: "b" for "/a/b", "" for "/".
std::string_view leafOf(std::string_view path);
// An outside path made absolute (against the working directory) and normal;
// nothing for an empty path or when the working directory is unknown.
std::optional<std::string> normalAbsolutePath(std::string_view path);
// The path the kernel resolves through the open descriptor `fd` alone
// ("/proc/self/fd/<fd>"): renaming or replacing a folder above what `fd`
// names changes nothing about where it leads.
std::string descriptorPath(int fd);

}  // namespace platform::files
