// Where /proc is not mounted (a bare container, a chroot): a save and a
// download still name their unnamed file, through its descriptor itself;
// a file's type is still read and written; a load folder's file is handed to
// a loader by the folder's own path; and no run folder is handed out, as no
// path through its descriptor would lead to it. Each row runs in a child
// that sees no /proc.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FilesFixture.h"
#include "WithoutProc.h"
#include "platform/files/LoadFolder.h"
#include "platform/files/PendingFile.h"
#include "platform/files/TemporaryRunFolder.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kTypeWithoutProc = FOUR_CHAR_CODE("TEXT");
constexpr OSType kCreatorWithoutProc = FOUR_CHAR_CODE("Orva");

class WithoutProcTest : public FilesFixture {
 protected:
  // `call`'s answer without /proc; the row is skipped where the machine
  // makes no such child, or where the scratch folder's file system makes no
  // unnamed file (the rows are about naming one).
  std::string withoutProc(const std::function<std::string()>& call) {
    const int unnamed = ::open(root_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0) return "skipped: the scratch folder's file system makes no unnamed file";
    ::close(unnamed);
    return answerWithoutProc(call);
  }

  OSErr save(const FSSpec& spec) {
    return saveWholeFile(spec, {reinterpret_cast<const UInt8*>(kNewBytes.data()), kNewBytes.size()}, kTypeWithoutProc,
                         kCreatorWithoutProc);
  }
};

TEST_F(WithoutProcTest, ASaveNamesItsUnnamedFileThroughItsDescriptor) {
  writeFile("Replaced.pfd", kOldBytes);
  const FSSpec made = specFor("Made.pfd");
  const FSSpec replaced = specFor("Replaced.pfd");
  const std::string answer =
      withoutProc([&] { return "made " + said(save(made)) + ", replaced " + said(save(replaced)); });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "made 0, replaced 0");
  EXPECT_EQ(readFile("Made.pfd"), kNewBytes);
  EXPECT_EQ(readFile("Replaced.pfd"), kNewBytes);
  for (const auto& entry : fs::directory_iterator(root_)) {
    EXPECT_TRUE(entry.path().filename() == "Made.pfd" || entry.path().filename() == "Replaced.pfd")
        << entry.path() << " was left";
  }
}

// A download's file, as the host writes one: unnamed until whole, then given
// a new name.
TEST_F(WithoutProcTest, ADownloadNamesItsUnnamedFileThroughItsDescriptor) {
  const fs::path folder = root_;
  const std::string answer = withoutProc([&] {
    const int held = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    PendingFile file;
    int error = file.make(held, "IMG_0001.JPG");
    if (error == 0 && ::write(file.fd(), kNewBytes.data(), kNewBytes.size()) != ssize_t(kNewBytes.size())) {
      error = errno;
    }
    if (error == 0) error = file.flush();
    if (error == 0) error = file.takeNewName("IMG_0001.JPG");
    if (error == 0) error = file.finish();
    ::close(held);
    return "error " + std::to_string(error);
  });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "error 0");
  EXPECT_EQ(readFile("IMG_0001.JPG"), kNewBytes);
}

// The type a file was given, with /proc or without, is what is read without:
// a typed file's type is no 0 that a dialog's type filter would hide.
TEST_F(WithoutProcTest, AFilesTypeIsReadAndWrittenThroughARealDescriptor) {
  writeFile("typed-before.pfd", kOldBytes);
  writeFile("typed-without.pfd", kOldBytes);
  const FSSpec before = specFor("typed-before.pfd");
  const FSSpec without = specFor("typed-without.pfd");
  const FInfo given{kTypeWithoutProc, kCreatorWithoutProc, 0, {0, 0}, 0};
  ASSERT_EQ(FSpSetFInfo(&before, &given), noErr);
  const auto typeOf = [](const FSSpec& spec) {
    FInfo info{};
    const OSErr err = FSpGetFInfo(&spec, &info);
    return said(err) + " " + std::to_string(info.fdType) + " " + std::to_string(info.fdCreator);
  };
  const std::string answer = withoutProc([&] {
    const std::string set = "set " + said(FSpSetFInfo(&without, &given));
    return set + "; before " + typeOf(before) + "; without " + typeOf(without);
  });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  const std::string typed = "0 " + std::to_string(kTypeWithoutProc) + " " + std::to_string(kCreatorWithoutProc);
  EXPECT_EQ(answer, "set 0; before " + typed + "; without " + typed);
  EXPECT_EQ(typeOf(without), typed) << "the type set without /proc is not the file's";
}

// A file that is never opened to be typed (a FIFO, whose open could wait)
// is typed without /proc as with it: its record kept beside it, not the
// file said to be missing.
TEST_F(WithoutProcTest, AFileThatIsNotOpenedIsTypedAsWithProc) {
  ASSERT_EQ(::mkfifo((root_ / "typed.fifo").c_str(), 0644), 0);
  const FSSpec fifo = specFor("typed.fifo");
  const FInfo given{kTypeWithoutProc, kCreatorWithoutProc, 0, {0, 0}, 0};
  const std::string answer = withoutProc([&] {
    FInfo info{};
    const std::string set = "set " + said(FSpSetFInfo(&fifo, &given));
    const OSErr err = FSpGetFInfo(&fifo, &info);
    return set + "; read " + said(err) + " " + std::to_string(info.fdType) + " " + std::to_string(info.fdCreator);
  });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "set 0; read 0 " + std::to_string(kTypeWithoutProc) + " " + std::to_string(kCreatorWithoutProc));
}

TEST_F(WithoutProcTest, ALoadFoldersFileIsHandedOverByTheFoldersOwnPath) {
  const fs::path load = root_ / "load";
  ASSERT_TRUE(fs::create_directory(load));
  ASSERT_EQ(::chmod(load.c_str(), 0755), 0);
  std::ofstream(load / "module.so") << "code";
  ASSERT_EQ(::chmod((load / "module.so").c_str(), 0644), 0);
  const std::string answer = withoutProc([&] {
    HeldLoadFolder folder(load.string());
    std::string reason;
    const std::string path = folder.pathThrough("module.so", reason);
    return "path " + path + " reason " + reason;
  });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "path " + (load / "module.so").string() + " reason ");
}

// Without a path through its descriptor the run folder would be reached by
// its own path again: none is handed out, and none is left behind.
TEST_F(WithoutProcTest, NoRunFolderIsHandedOut) {
  const fs::path temporary = root_ / "temporary";
  const std::string answer = withoutProc([&] {
    std::string runPath;
    const OSErr err = temporaryRunFolder(temporary.string(), true, runPath);
    return said(err) + " [" + runPath + "]";
  });
  if (wasSkipped(answer)) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, said(permErr) + " []");
  EXPECT_TRUE(fs::is_directory(temporary));
  EXPECT_TRUE(fs::is_empty(temporary)) << "a run folder was left";
}

}  // namespace
}  // namespace platform::files::testing
