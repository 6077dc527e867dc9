// The shipped library's dynamic symbols: exactly the names of the qll
// interface, no test hook beside them.
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "QllFixture.h"

namespace qlltest {
namespace {

// The names `nm -D --defined-only` lists for the library (absolute symbols,
// the version script's nodes, left out).
std::set<std::string> definedDynamicSymbols(const std::string& library) {
  std::set<std::string> names;
  const std::string command = std::string(CAMLINK_NM) + " -D --defined-only " + library;
  FILE* listing = ::popen(command.c_str(), "r");
  if (listing == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    char kind = 0;
    char name[400] = {};
    if (std::sscanf(line, "%*s %c %399s", &kind, name) == 2 && kind != 'A') names.insert(name);
  }
  ::pclose(listing);
  return names;
}

// The functions the interface header declares: lines that begin with the
// result type, then the name and its argument list.
std::set<std::string> interfaceNames() {
  std::set<std::string> names;
  std::ifstream header(QLL_INTERFACE_HEADER);
  const std::regex declaration("^(qlError|void) +([A-Za-z_][A-Za-z0-9_]*)\\(");
  std::smatch match;
  for (std::string line; std::getline(header, line);) {
    if (std::regex_search(line, match, declaration)) names.insert(match[2]);
  }
  return names;
}

TEST(QllExports, BundleExportsExactlyTheInterfacesNames) {
  const std::set<std::string> expected = interfaceNames();
  // What the host binds is among them.
  ASSERT_FALSE(expected.empty());
#define QLL_HOST_BINDS(name) EXPECT_EQ(expected.count(#name), 1u) << #name;
  SIM_HOST_QLL_FUNCTIONS(QLL_HOST_BINDS)
#undef QLL_HOST_BINDS
  const std::set<std::string> exported =
      definedDynamicSymbols(std::string(CAMLINK_BUNDLES_DIR) + "/camlink.bundle/libcamlink.so");
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(exported, expected);
  EXPECT_EQ(exported.count("qllForTestingAddPTPProductID"), 0u);
}

}  // namespace
}  // namespace qlltest
