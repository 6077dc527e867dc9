/*
 * Reads a line-based graph of areas (each with a name, folders, include directories and dependency
 * names) and answers questions about it: whether the dependencies loop, which areas each area
 * reaches, and which single area owns a given file. parse builds the areas in declaration order
 * through add, which keeps index_ mapping each name to its position in areas_; find, findLoop,
 * reachable and ownerOf all look names up through that index. reachable keeps each answer in
 * reachable_ and returns it from there on later calls. A dependency naming no declared area is
 * passed over by every query rather than reported.
 */
#include "areacheck/AreaGraph.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <sstream>

namespace areacheck {

namespace fs = std::filesystem;

namespace {

std::string lineError(int number, const std::string& what) {
  return "area graph line " + std::to_string(number) + ": " + what;
}

// How many path elements `dir` has: the deeper directory wins ownership.
std::size_t depthOf(const fs::path& dir) { return std::size_t(std::distance(dir.begin(), dir.end())); }

}  // namespace

bool isInside(const fs::path& path, const fs::path& dir) {
  // Elements are compared pairwise, so "src/a" contains "src/a/b.h" and "src/a" itself, but not
  // "src/ab.h", whose second element "ab.h" differs from "a".
  auto [dirEnd, pathAt] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
  // A trailing separator of `dir` reads as an empty last element.
  return dirEnd == dir.end() || (std::next(dirEnd) == dir.end() && dirEnd->empty());
}

// The first bad line ends parsing with nullopt and, when `error` is non-null, a message naming
// that line; blank lines are skipped.
std::optional<AreaGraph> AreaGraph::parse(std::istream& in, std::string* error) {
  AreaGraph graph;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    std::istringstream fields(text);
    std::string kind;
    std::string name;
    fields >> kind >> name;
    std::string rest;
    // The rest of the line after the name, leading blanks dropped, so a path may contain spaces.
    std::getline(fields >> std::ws, rest);
    auto fail = [&](const std::string& what) {
      if (error) *error = lineError(number, what);
      return std::nullopt;
    };
    if (name.empty()) return fail("no name in \"" + text + "\"");
    if (kind == "area" || kind == "library") {
      if (graph.find(name)) return fail("\"" + name + "\" is declared twice");
      // An area must name its folder on this line and a library must not: "area x" and "library y
      // dir" both fail here.
      if ((kind == "area") == rest.empty()) return fail("\"" + text + "\" is not an area or library entry");
      Area area{name, {}, {}, {}};
      if (!rest.empty()) area.folders.push_back(fs::path(rest).lexically_normal());
      graph.add(std::move(area));
      continue;
    }
    if (kind != "include" && kind != "folder" && kind != "dep") return fail("unknown entry \"" + text + "\"");
    if (rest.empty()) return fail("\"" + text + "\" names nothing");
    // The index is used directly because find hands out only a const Area, and this line must
    // change the area.
    auto it = graph.index_.find(name);
    if (it == graph.index_.end()) return fail("\"" + name + "\" is not declared before this line");
    Area& area = graph.areas_[it->second];
    if (kind == "include") {
      area.includes.push_back(fs::path(rest).lexically_normal());
    } else if (kind == "folder") {
      area.folders.push_back(fs::path(rest).lexically_normal());
    } else {
      // Dependency names are not checked here; they may name an area declared later or never.
      area.deps.push_back(rest);
    }
  }
  return graph;
}

void AreaGraph::add(Area area) {
  // parse has already rejected a repeated name, so each name gets exactly one slot.
  index_[area.name] = areas_.size();
  areas_.push_back(std::move(area));
}

const Area* AreaGraph::find(const std::string& name) const {
  auto it = index_.find(name);
  // The pointer points into areas_, so it stays valid only until the next add grows the vector.
  return it == index_.end() ? nullptr : &areas_[it->second];
}

// Depth-first search in declaration order. Meeting an area still on the current path closes a
// loop, which is returned from that area's first appearance with the area repeated at the end;
// a→b→c→a gives [a, b, c, a]. An empty result means no loop.
std::vector<std::string> AreaGraph::findLoop() const {
  enum class Mark { unvisited, onPath, done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::vector<std::string> loop;
  std::function<bool(const Area&)> visit = [&](const Area& area) {
    marks[area.name] = Mark::onPath;
    path.push_back(area.name);
    for (const std::string& dep : area.deps) {
      const Area* next = find(dep);
      if (!next) continue;
      if (marks[dep] == Mark::onPath) {
        loop.assign(std::find(path.begin(), path.end(), dep), path.end());
        loop.push_back(dep);
        return true;
      }
      if (marks[dep] == Mark::unvisited && visit(*next)) return true;
    }
    path.pop_back();
    marks[area.name] = Mark::done;
    return false;
  };
  for (const Area& area : areas_) {
    if (marks[area.name] == Mark::unvisited && visit(area)) return loop;
  }
  return {};
}

// Iterative walk along deps. The result excludes `name` unless a loop leads back to it; with a→b
// and b→c, reachable("a") is {b, c}.
const std::set<std::string>& AreaGraph::reachable(const std::string& name) const {
  auto cached = reachable_.find(name);
  if (cached != reachable_.end()) return cached->second;
  std::set<std::string> seen;
  std::vector<std::string> pending{name};
  while (!pending.empty()) {
    const Area* area = find(pending.back());
    pending.pop_back();
    if (!area) continue;
    for (const std::string& dep : area->deps) {
      // Only a first insertion is pushed, so the walk ends even when the dependencies loop.
      if (find(dep) && seen.insert(dep).second) pending.push_back(dep);
    }
  }
  return reachable_[name] = std::move(seen);
}

// The deepest containing directory wins. With area A's folder "src" and area B's folder "src/b",
// "src/b/x.cpp" goes to B at depth 2 over A at depth 1. A tie at the best depth between two
// different areas yields nullptr.
const Area* AreaGraph::ownerOf(const fs::path& file) const {
  const Area* owner = nullptr;
  std::size_t ownerDepth = 0;
  bool shared = false;
  auto consider = [&](const Area& area, const fs::path& dir) {
    // An empty path has no elements, so isInside would treat it as containing every file.
    if (dir.empty() || !isInside(file, dir)) return;
    std::size_t depth = depthOf(dir);
    if (!owner || depth > ownerDepth) {
      owner = &area;
      ownerDepth = depth;
      shared = false;
    } else if (depth == ownerDepth && owner != &area) {
      shared = true;
    }
  };
  for (const Area& area : areas_) {
    for (const fs::path& dir : area.folders) consider(area, dir);
    for (const fs::path& dir : area.includes) consider(area, dir);
  }
  return shared ? nullptr : owner;
}

}  // namespace areacheck
