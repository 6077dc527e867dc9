#include "areacheck/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

namespace areacheck {

namespace fs = std::filesystem;

namespace {

bool isSource(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp"};
  // The comparison is case-sensitive, so ".H" or ".CPP" files are not checked.
  return kExtensions.contains(file.extension().string());
}

// Every source file in the areas' folders and include directories.
std::set<fs::path> filesOf(const AreaGraph& graph) {
  std::set<fs::path> files;
  auto collect = [&files](const fs::path& dir) {
    std::error_code error;
    // An unreadable or missing directory ends its own walk with whatever was collected so far, and
    // no error is reported.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      // Paths are normalised so that a file reached through overlapping directories enters the set
      // once; the set also fixes the order of the report.
      if (it->is_regular_file() && isSource(it->path())) files.insert(it->path().lexically_normal());
    }
  };
  for (const Area& area : graph.areas()) {
    for (const fs::path& dir : area.folders) collect(dir);
    for (const fs::path& dir : area.includes) collect(dir);
  }
  return files;
}

struct Include {
  std::string name;  // as written between the quotes or brackets
  bool quoted = false;
};

// The include of one line of source, if it has one.
std::optional<Include> includeOn(const std::string& line) {
  // Accepts blanks around '#' and before the name, so `  # include <a/b.h>` gives {"a/b.h",
  // false}. Text after the closing character is ignored.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  // A word that only starts with "include", such as include_next, is refused here because no quote
  // or '<' follows the seven letters.
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
  char close = line[at] == '"' ? '"' : '>';
  std::size_t end = line.find(close, at + 1);
  if (end == std::string::npos) return std::nullopt;
  return Include{line.substr(at + 1, end - at - 1), close == '"'};
}

// The directories an include of a file of `owner` is looked up in, in order.
std::vector<fs::path> searchPath(const AreaGraph& graph, const Area& owner) {
  // The owner's own include directories come first, then those of every area it reaches in name
  // order, then every area's. The last group lets an include into an area the owner does not
  // depend on still resolve, so refusal can report it instead of it being passed over unresolved.
  std::vector<fs::path> dirs = owner.includes;
  for (const std::string& dep : graph.reachable(owner.name)) {
    const Area* area = graph.find(dep);
    // Never null: reachable holds only names that find resolved.
    dirs.insert(dirs.end(), area->includes.begin(), area->includes.end());
  }
  for (const Area& area : graph.areas()) dirs.insert(dirs.end(), area.includes.begin(), area.includes.end());
  return dirs;
}

// A quoted include is first tried beside the including file. After that the directories are tried
// in order, and the first regular file found is returned. Filesystem errors count as not found.
std::optional<fs::path> resolve(const Include& include, const fs::path& file, const std::vector<fs::path>& dirs) {
  auto existing = [](const fs::path& candidate) -> std::optional<fs::path> {
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
    return std::nullopt;
  };
  if (include.quoted) {
    if (auto found = existing(file.parent_path() / include.name)) return found;
  }
  for (const fs::path& dir : dirs) {
    if (auto found = existing(dir / include.name)) return found;
  }
  return std::nullopt;
}

// Reachable areas joined in name order, e.g. "base, io"; "nothing" when there are none.
std::string dependencyList(const AreaGraph& graph, const Area& area) {
  const std::set<std::string>& deps = graph.reachable(area.name);
  if (deps.empty()) return "nothing";
  std::string list;
  for (const std::string& dep : deps) list += (list.empty() ? "" : ", ") + dep;
  return list;
}

// Why `owner`'s file may not include `target`; nothing when it may.
std::optional<std::string> refusal(const AreaGraph& graph, const Area& owner, const fs::path& target) {
  const Area* reached = graph.ownerOf(target);
  if (!reached) return "reaches " + target.string() + ", which lies in no area";
  // An area's own files may always be included, private or not.
  if (reached == &owner) return std::nullopt;
  if (!graph.reachable(owner.name).contains(reached->name)) {
    return "reaches " + reached->name + " (" + target.string() + "), which " + owner.name + " does not depend on; " +
           owner.name + " depends on " + dependencyList(graph, owner);
  }
  // A file counts as public only when it lies in one of the reached area's include directories; a
  // file found only under its folders is private.
  bool isPublic = std::any_of(reached->includes.begin(), reached->includes.end(),
                              [&target](const fs::path& dir) { return isInside(target, dir); });
  if (!isPublic) return "reaches into " + reached->name + "'s private file " + target.string();
  return std::nullopt;
}

}  // namespace

std::vector<Violation> checkIncludes(const AreaGraph& graph) {
  std::vector<Violation> violations;
  for (const fs::path& file : filesOf(graph)) {
    const Area* owner = graph.ownerOf(file);
    if (!owner) {
      violations.push_back({file, 0, "lies in no area: put it in the folder of the area it belongs to"});
      continue;
    }
    // Built once per file, since the owner is the same for every line.
    std::vector<fs::path> dirs = searchPath(graph, *owner);
    // An unreadable file yields no lines and so no findings.
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::optional<Include> include = includeOn(text);
      if (!include) continue;
      std::optional<fs::path> target = resolve(*include, file, dirs);
      if (!target) continue;
      if (std::optional<std::string> why = refusal(graph, *owner, *target)) {
        char open = include->quoted ? '"' : '<';
        char close = include->quoted ? '"' : '>';
        violations.push_back(
            {file, number, "#include " + std::string(1, open) + include->name + std::string(1, close) + " " + *why});
      }
    }
  }
  return violations;
}

std::string describe(const Violation& violation) {
  std::string where = violation.file.string();
  if (violation.line > 0) where += ":" + std::to_string(violation.line);
  return where + ": error: " + violation.message;
}

}  // namespace areacheck
