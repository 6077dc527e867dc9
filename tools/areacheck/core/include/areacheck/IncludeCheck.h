// Checks the #include lines of every file of every area against the area
// graph. An include is resolved as the compiler would find it: next to the
// including file, then in the include directories of the file's area and of
// the areas it depends on, then in those of every other area. It is refused
// when the file it reaches
//   - lies in no area (tests, the build tree, a stray folder),
//   - belongs to an area that the including file's area does not depend on,
//   - belongs to an area the file's area depends on, but lies outside that
//     area's include directories (another area's private header).
// Includes that resolve to no file of the tree (the standard library,
// GoogleTest) are not checked. A file of an area folder that lies in no area
// is refused too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "areacheck/AreaGraph.h"

namespace areacheck {

struct Violation {
  std::filesystem::path file;
  int line = 0;  // 1-based; 0 for a finding about the whole file
  std::string message;
};

// Every violation, in file and line order.
std::vector<Violation> checkIncludes(const AreaGraph& graph);

// "<file>:<line>: error: <message>", as compilers report.
std::string describe(const Violation& violation);

}  // namespace areacheck
