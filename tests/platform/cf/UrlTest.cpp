// File URLs: paths in and out, appending, capacity checks.
#include <cstring>
#include <filesystem>
#include <string>

#include "CfTestSupport.h"

namespace {

using cftest::makeString;
using cftest::Owned;

std::string pathOf(CFURLRef url) {
  Owned<CFStringRef> path(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle));
  char buffer[1024] = {};
  return CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "<none>";
}

// When creation fails, the Owned holds null, and the failure tests read that through get().
Owned<CFURLRef> makeUrl(const char* path, bool isDirectory) {
  return Owned<CFURLRef>(CFURLCreateWithFileSystemPath(nullptr, makeString(path), kCFURLPOSIXPathStyle, isDirectory));
}

// Each case shows one normalisation: a trailing slash is dropped, and "." and ".." are resolved,
// so "/a/./b/../c" gives "/a/c". The root stays "/" rather than becoming empty.
TEST(CFURL, PathComesBackNormalised) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/Applications/Host/Resources", "/Applications/Host/Resources"},
      {"/Applications/Host/Resources/", "/Applications/Host/Resources"},
      {"/a/./b/../c", "/a/c"},
      {"/", "/"},
  };
  for (const auto& c : cases) {
    // Tags any failure inside the loop with the input path that caused it.
    SCOPED_TRACE(c.in);
    EXPECT_EQ(pathOf(makeUrl(c.in, true)), c.out);
  }
}

TEST(CFURL, RelativePathIsTakenAgainstWorkingDirectory) {
  // The expected path is built from the working directory at test time, so it holds from whatever
  // directory the test runs in.
  EXPECT_EQ(pathOf(makeUrl("Resources", true)), (std::filesystem::current_path() / "Resources").string());
}

TEST(CFURL, EmptyPathOrOtherStyleGivesNoUrl) {
  EXPECT_EQ(makeUrl("", false).get(), nullptr);
  // A style number other than the POSIX style is refused, as is a null path string on the next
  // line.
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, CFSTR("/x"), 1, false), nullptr);
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, nullptr, kCFURLPOSIXPathStyle, false), nullptr);
}

TEST(CFURL, PathWithAZeroByteGivesNoUrl) {
  // The length byte 6 counts "/tmp", a zero byte and "x", so the string carries an embedded zero
  // that no file system path can hold.
  const unsigned char pascal[] = {6, '/', 't', 'm', 'p', 0, 'x'};
  Owned<CFStringRef> path(CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacRoman));
  // Asserting here makes the null check below test the URL call and not the string creation.
  ASSERT_NE(path.get(), nullptr);
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false), nullptr);
  Owned<CFURLRef> base = makeUrl("/tmp", true);
  // The same embedded-zero rule applies to an appended component: the length 3 covers 'a', zero
  // and 'b'.
  const unsigned char component[] = {3, 'a', 0, 'b'};
  Owned<CFStringRef> name(CFStringCreateWithPascalString(nullptr, component, kCFStringEncodingMacRoman));
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, base, name, false), nullptr);
}

TEST(CFURL, AppendingComponentNamesAnEntryInside) {
  Owned<CFURLRef> base = makeUrl("/Host/Resources/", true);
  Owned<CFURLRef> bundle(CFURLCreateCopyAppendingPathComponent(nullptr, base, CFSTR("usbcamdrv.bundle"), true));
  // The base ends in a slash, yet the result has exactly one separator and no trailing slash.
  EXPECT_EQ(pathOf(bundle), "/Host/Resources/usbcamdrv.bundle");
  // A component holding a slash, or an empty one, is refused rather than appended.
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, base, CFSTR("a/b"), false), nullptr);
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, base, CFSTR(""), false), nullptr);
}

TEST(CFURL, FileSystemRepresentationNeedsRoomForTheTerminator) {
  Owned<CFURLRef> url = makeUrl("/tmp/x", false);
  UInt8 buffer[8];
  // The 0xEE fill shows which bytes the call writes.
  std::memset(buffer, 0xEE, sizeof buffer);
  // "/tmp/x" is 6 bytes, so a limit of 6 leaves no room for the terminator. The call fails and
  // leaves byte 0 untouched.
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, 6));
  EXPECT_EQ(buffer[0], 0xEE);
  // A limit of 7 fits 6 characters plus the terminator. Byte 7 keeps its fill, so nothing is
  // written past the limit.
  EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, 7));
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "/tmp/x");
  EXPECT_EQ(buffer[7], 0xEE);
}

TEST(CFURL, UrlsOfOnePathAreEqual) {
  // Equality compares normalised paths, so a trailing slash or a "." step makes no difference.
  EXPECT_TRUE(CFEqual(makeUrl("/a/b/", true), makeUrl("/a/./b", true)));
  EXPECT_FALSE(CFEqual(makeUrl("/a/b", true), makeUrl("/a/c", true)));
}

}  // namespace
