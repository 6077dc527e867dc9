// The area check: the graph it reads, the loops it finds, and the includes it
// refuses, each with the file and line, in a small tree of its own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "areacheck/AreaGraph.h"
#include "areacheck/IncludeCheck.h"

namespace areacheck {
namespace {

namespace fs = std::filesystem;

// Parses a graph written inline. A refusal fails the test with the parser's message and yields an
// empty graph, so the test goes on.
AreaGraph parsed(const std::string& text) {
  std::istringstream in(text);
  std::string error;
  std::optional<AreaGraph> graph = AreaGraph::parse(in, &error);
  EXPECT_TRUE(graph) << error;
  return graph ? *graph : AreaGraph{};
}

TEST(AreaGraphTest, ReadsAreasJoinedLibrariesIncludesAndDependencies) {
  // The joined library `all` has no folder, and Threads::Threads is a dependency that is not an
  // area.
  AreaGraph graph = parsed(
      "area low /t/low\n"
      "include low /t/low/include\n"
      "area high /t/high dir\n"
      "include high /t\n"
      "dep high low\n"
      "dep high Threads::Threads\n"
      "library all\n"
      "dep all high\n");
  ASSERT_EQ(graph.areas().size(), 3u);
  const Area* high = graph.find("high");
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->folders, std::vector<fs::path>{"/t/high dir"}) << "a path runs to the end of its line";
  EXPECT_EQ(high->includes, std::vector<fs::path>{"/t"});
  EXPECT_TRUE(graph.find("all")->folders.empty());
  // `all` reaches low through high, because reachable follows dependencies transitively.
  EXPECT_EQ(graph.reachable("all"), (std::set<std::string>{"high", "low"}));
  EXPECT_EQ(graph.reachable("high"), std::set<std::string>{"low"}) << "targets that are not areas lead nowhere";
  EXPECT_TRUE(graph.findLoop().empty());
}

TEST(AreaGraphTest, RefusesMalformedLinesNamingTheLine) {
  struct Row {
    const char* what;
    const char* text;
    const char* lineNumber;
  };
  const Row rows[] = {
      {"unknown entry", "area a /a\nedge a b\n", "line 2"},
      {"area without folder", "area a\n", "line 1"},
      {"joined library with folder", "library b /b\n", "line 1"},
      {"declared twice", "area a /a\n\narea a /b\n", "line 3"},
      {"dependency of an undeclared area", "dep a b\n", "line 1"},
      {"include naming nothing", "area a /a\ninclude a\n", "line 2"},
  };
  for (const Row& row : rows) {
    std::istringstream in(row.text);
    std::string error;
    // A refusal returns no graph and must name the line in its message.
    EXPECT_FALSE(AreaGraph::parse(in, &error)) << row.what;
    EXPECT_NE(error.find(row.lineNumber), std::string::npos) << row.what << ": " << error;
  }
}

TEST(AreaGraphTest, FindsALoopWithItsPath) {
  AreaGraph graph = parsed(
      "area a /a\narea b /b\narea c /c\narea d /d\n"
      "dep a b\ndep b c\ndep c b\ndep d a\n");
  // Only b and c form a loop, while a and d merely lead into it, so the reported path starts and
  // ends at b.
  EXPECT_EQ(graph.findLoop(), (std::vector<std::string>{"b", "c", "b"}));
  // A dependency on itself is the shortest loop: the name twice.
  EXPECT_EQ(parsed("area a /a\ndep a a\n").findLoop(), (std::vector<std::string>{"a", "a"}));
}

TEST(AreaGraphTest, OwnerHoldsTheFileInItsDeepestFolderOrIncludeDirectory) {
  // Areas x and y both offer /s as an include directory, so /s owns nothing. Pub's include
  // directory lies inside top's folder /t but is deeper.
  AreaGraph graph = parsed(
      "library outer\narea top /t\narea inner /t/in\narea pub /t/p/src\ninclude pub /t/p/include\n"
      "area x /s/x\ninclude x /s\narea y /s/y\ninclude y /s\nfolder pub /t/p/backend\n");
  EXPECT_EQ(graph.ownerOf("/t/in/f.h")->name, "inner");
  EXPECT_EQ(graph.ownerOf("/t/inner.h")->name, "top") << "a name that begins like a folder is not in it";
  EXPECT_EQ(graph.ownerOf("/t/p/include/pub/f.h")->name, "pub") << "an include directory inside another's folder";
  EXPECT_EQ(graph.ownerOf("/s/x/f.h")->name, "x");
  EXPECT_EQ(graph.ownerOf("/t/p/backend/f.cpp")->name, "pub") << "a further folder of the area";
  EXPECT_EQ(graph.ownerOf("/s/f.h"), nullptr) << "a directory two areas offer decides nothing";
  EXPECT_EQ(graph.ownerOf("/elsewhere/f.h"), nullptr);
}

// A tree on disk, laid out as the real one: areas `low`, `high` and `side`
// each have a folder of the same name in lib/ and offer lib/ as their include
// directory; area `plat` has a private src/, a public include/ and a backend/
// whose sources the build adds to it. high
// depends on low, low on plat; side on nothing. Outside every area: tests/.
class IncludeCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "areacheck-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    write("plat/include/plat/Api.h", "#pragma once\n");
    write("plat/src/Private.h", "#pragma once\n");
    // Plat.cpp includes its private header next to it, its public one and a system header; none of
    // these should be refused.
    write("plat/src/Plat.cpp", "#include \"Private.h\"\n#include \"plat/Api.h\"\n#include <vector>\n");
    write("lib/low/Low.h", "#pragma once\n#include \"plat/Api.h\"\n");
    write("lib/high/High.h", "#pragma once\n");
    write("lib/side/Side.h", "#pragma once\n");
    write("tests/Helper.h", "#pragma once\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Parent folders are created first, so any relative path can be written.
  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  AreaGraph graph() const {
    std::string r = root_.string();
    // Built from the temporary root, so the graph's absolute paths match the files written under
    // it.
    return parsed("area plat " + r + "/plat/src\ninclude plat " + r + "/plat/include\nfolder plat " + r +
                  "/plat/backend\n" +                                                           //
                  "area low " + r + "/lib/low\ninclude low " + r + "/lib\ndep low plat\n" +     //
                  "area high " + r + "/lib/high\ninclude high " + r + "/lib\ndep high low\n" +  //
                  "area side " + r + "/lib/side\ninclude side " + r + "/lib\n");
  }

  fs::path root_;
};

TEST_F(IncludeCheckTest, IncludesAlongTheGraphPass) {
  // backend/ is a further folder of plat, so reaching plat's src/ from it stays within the area.
  write("plat/backend/Backend.cpp", "#include \"../src/Private.h\"\n");
  // Covers a same-folder include, spacing after the #, angle brackets resolved through lib/, a
  // header outside the tree, an include inside a comment, and #include_next.
  write("lib/high/High.cpp",
        "#include \"high/High.h\"\n#include \"High.h\"\n#include \"low/Low.h\"\n#  include <plat/Api.h>\n"
        "#include <gtest/gtest.h>\n// #include \"side/Side.h\" in a comment\n#include_next <vector>\n");
  EXPECT_TRUE(checkIncludes(graph()).empty());
}

TEST_F(IncludeCheckTest, RefusesEachIncludeAgainstTheGraphWithFileAndLine) {
  struct Row {
    const char* what;
    const char* file;
    const char* include;
    const char* expected;  // in the message
  };
  const Row rows[] = {
      {"upward", "lib/low/Up.cpp", "#include \"high/High.h\"", "reaches high"},
      {"to an area not depended on", "lib/high/Side.cpp", "#include \"side/Side.h\"", "which high does not depend on"},
      {"into a private header", "lib/high/Private.cpp", "#include \"../../plat/src/Private.h\"",
       "reaches into plat's private file"},
      {"out of every area", "lib/high/Tests.cpp", "#include \"../../tests/Helper.h\"", "which lies in no area"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    write(row.file, std::string("// first line\n\n") + row.include + "\n");
    std::vector<Violation> violations = checkIncludes(graph());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, root_ / row.file);
    EXPECT_EQ(violations[0].line, 3);
    std::string report = describe(violations[0]);
    // find must return 0: the report starts with file:line: error: and then the include line as
    // written.
    EXPECT_EQ(report.find((root_ / row.file).string() + ":3: error: " + row.include), 0u) << report;
    EXPECT_NE(report.find(row.expected), std::string::npos) << report;
    // The file is removed so that the next row's tree again has exactly one violation.
    fs::remove(root_ / row.file);
  }
}

TEST_F(IncludeCheckTest, RefusesAFileThatBelongsToNoArea) {
  // Under the include directory that several areas offer, in no area's folder.
  write("lib/stray/Stray.cpp", "int stray;\n");
  std::vector<Violation> violations = checkIncludes(graph());
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].file, root_ / "lib/stray/Stray.cpp");
  EXPECT_EQ(violations[0].line, 0);
  EXPECT_EQ(describe(violations[0]), (root_ / "lib/stray/Stray.cpp").string() +
                                         ": error: lies in no area: put it in the folder of the area it belongs to");
}

}  // namespace
}  // namespace areacheck
