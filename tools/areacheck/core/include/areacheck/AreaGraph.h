// The area graph of the tree as the build declares it (cmake/Areas.cmake):
// each area's folders, its public include directories and the targets it
// depends on. A joined library (one made of several areas) is an area whose
// dependencies are its areas; it has a folder only when it has sources of its
// own. Dependencies on targets that are not areas (system libraries) are kept
// but lead nowhere.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace areacheck {

struct Area {
  std::string name;
  // Where its files lie: its own folder, then any more whose sources the build
  // adds to it by choice (one of two backends); none for a joined library
  // without sources of its own.
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> includes;  // public include directories
  std::vector<std::string> deps;                // as declared, areas or not
};

class AreaGraph {
 public:
  // Reads the lines the build writes, one entry each:
  //   area <name> <folder>     library <name>     folder <name> <dir>
  //   include <name> <dir>     dep <name> <target>
  // Paths are absolute and run to the end of the line. Nothing, with a
  // message naming the line in *error, for a line of another form or one
  // that names an area not declared before it.
  static std::optional<AreaGraph> parse(std::istream& in, std::string* error);

  const std::vector<Area>& areas() const { return areas_; }
  const Area* find(const std::string& name) const;

  // A loop among the declared dependencies, as the names along it with the
  // first repeated at the end ({"a", "b", "a"}); empty when there is none.
  std::vector<std::string> findLoop() const;
  // The areas that `name` depends on, directly or through others.
  const std::set<std::string>& reachable(const std::string& name) const;

  // The area a file belongs to: the one whose folder or include directory
  // holds it most deeply. nullptr for none, and when that directory is one
  // that several areas offer (the folder above their own folders).
  const Area* ownerOf(const std::filesystem::path& file) const;

 private:
  void add(Area area);

  std::vector<Area> areas_;
  std::map<std::string, std::size_t> index_;
  mutable std::map<std::string, std::set<std::string>> reachable_;
};

// Whether `path` lies inside `dir` (both absolute and normal).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& dir);

}  // namespace areacheck
