// areacheck: refuses a loop among the areas' declared dependencies and every
// #include that goes against them.
//
//   areacheck <area-graph.txt>
//
// The graph is the file the build writes (cmake/Areas.cmake). Each finding
// goes to the standard error as "<file>:<line>: error: <message>"; the exit
// status is 1 when there is any, 2 for a graph that cannot be read.
#include <fstream>
#include <iostream>
#include <string>

#include "areacheck/AreaGraph.h"
#include "areacheck/IncludeCheck.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: areacheck <area-graph.txt>\n";
    return kExitUsage;
  }
  std::ifstream in(argv[1]);
  std::string error;
  std::optional<areacheck::AreaGraph> graph = in ? areacheck::AreaGraph::parse(in, &error) : std::nullopt;
  if (!graph) {
    std::cerr << argv[1] << ": error: " << (in ? error : "cannot be read") << "\n";
    return kExitUsage;
  }
  std::vector<std::string> loop = graph->findLoop();
  if (!loop.empty()) {
    std::string path;
    for (const std::string& name : loop) path += (path.empty() ? "" : " -> ") + name;
    std::cerr << argv[1] << ": error: the declared dependencies form a loop: " << path << "\n";
    return kExitRefused;
  }
  std::vector<areacheck::Violation> violations = areacheck::checkIncludes(*graph);
  for (const areacheck::Violation& violation : violations) std::cerr << areacheck::describe(violation) << "\n";
  if (!violations.empty()) {
    std::cerr << "areacheck: " << violations.size() << " include(s) against the area graph; "
              << "docs/architecture.md shows the graph\n";
    return kExitRefused;
  }
  return 0;
}
