// The compiler's forms of the framework's resources: RidL and Txtr bytes, and
// the PPob sources it refuses.
#include <gtest/gtest.h>

#include <string>

#include "LDataStream.h"
#include "UTextTraits.h"
#include "rezc/Compiler.h"

namespace powerplanttest {
namespace {

// An error records a failure with its line. The result is empty unless exactly one resource was
// made, so such sources never equal any non-empty expected bytes.
std::vector<UInt8> CompiledBytes(const std::string& source) {
  rezc::CompileResult result = rezc::compile(source);
  if (result.error) ADD_FAILURE() << "line " << result.error->line << ": " << result.error->message;
  if (result.resources.size() != 1) return {};
  return result.resources[0].data;
}

TEST(FrameworkForms, RidLIsACountAndLongIDs) {
  // A RidL is a 16-bit count followed by each ID as a 4-byte big-endian long. A four-char ID is
  // its characters, and -2 is sign-extended.
  EXPECT_EQ(CompiledBytes("resource 'RidL' (1) { 'Bok ', 1000, -2 }"),
            (std::vector<UInt8>{0, 3, 'B', 'o', 'k', ' ', 0, 0, 3, 0xE8, 0xFF, 0xFF, 0xFF, 0xFE}));
  // An empty list compiles to just a zero count.
  EXPECT_EQ(CompiledBytes("resource 'RidL' (1) { }"), (std::vector<UInt8>{0, 0}));
}

TEST(FrameworkForms, TextTraitsWriteEveryField) {
  std::vector<UInt8> bytes = CompiledBytes(
      "resource 'Txtr' (1) { size 10; style bold, italic; justification right; mode srcCopy;"
      " color 1, 2, 65535; font 3; fontName \"Sans\"; }");
  LDataStream stream(bytes.data(), SInt32(bytes.size()));
  TextTraitsRecord traits;
  // The fields are read back in the order the compiler writes them.
  stream >> traits.size >> traits.style >> traits.justification >> traits.mode;
  stream >> traits.color.red >> traits.color.green >> traits.color.blue >> traits.fontNumber;
  EXPECT_EQ(traits.size, 10);
  EXPECT_EQ(traits.style, bold | italic);
  // The justification right is stored as -1.
  EXPECT_EQ(traits.justification, -1);
  EXPECT_EQ(traits.mode, srcCopy);
  EXPECT_EQ(traits.color.blue, 65535);
  EXPECT_EQ(traits.fontNumber, 3);
  EXPECT_EQ(stream.ReadPString(), "Sans");
  // The font name is the last field, and no bytes follow it.
  EXPECT_TRUE(stream.AtEnd());
}

TEST(FrameworkForms, MalformedLayoutsAreRefused) {
  std::string deep;
  // Forty levels of nested views, their braces left open; the compile must report an error.
  for (int i = 0; i < 40; ++i) deep += "object 'view' { pane 'v' frame {0, 0, 1, 1}; view; subs { ";
  // The last two cases hold two top objects, and two subs blocks in one view.
  const char* cases[] = {
      "object 'pane' { pane 'p'; }",                                         // no frame
      "object 'pane' { pane 'p' frame {10, 10, 0, 0}; }",                    // upside down
      "object 'pane' { paine 'p' frame {0, 0, 1, 1}; }",                     // unknown record
      "object 'wind' { window 'w' bounds {0, 0, 9, 9} attributes shiny; }",  // unknown attribute
      "object 'pane' { pane 'p' frame {0, 0, 1, 1}; } object 'pane' { pane 'q' frame {0, 0, 1, 1}; }",
      "object 'view' { subs { } subs { } }",
  };
  for (const char* body : cases) {
    // Only the presence of an error is checked, not its line or message.
    EXPECT_TRUE(rezc::compile(std::string("resource 'PPob' (1) { ") + body + " }").error) << body;
  }
  EXPECT_TRUE(rezc::compile("resource 'PPob' (1) { " + deep + " }").error);
}

}  // namespace
}  // namespace powerplanttest
