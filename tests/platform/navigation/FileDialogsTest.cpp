/*
 * Drives the Navigation open, choose and save dialogs against a temporary folder, with a
 * ScriptedUser standing in for the person's clicks and keys. Callbacks queued with then check what
 * the dialog lists at that point. The fixture builds the folder, gives only alpha.pfd the '.PFD'
 * file type, and wraps the folder's FSSpec in an AEDesc used as the starting location. Each test
 * queues its whole script before the blocking Nav call, then checks that the script finished and
 * reads the single FSSpec of the reply through chosen.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Navigation.h"
#include "ScriptedUser.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "platform/menus/MenuGeometry.h"
#include "platform/navigation/FileDialogGeometry.h"

namespace {

// FSSpec names are Pascal strings, so they are converted before any comparison with std::string.
std::string nameOf(const FSSpec& spec) { return platform::pascalToString(spec.name); }

// A folder of files to browse: "alpha.pfd" (type '.PFD'), "beta.txt",
// "gamma.PFD", and the folder "sub" holding "delta.pfd".
class FileDialogsTest : public ::testing::Test {
 protected:
  FileDialogsTest() {
    char pattern[] = "/tmp/nav-dialogs-XXXXXX";
    // mkdtemp rewrites the XXXXXX in pattern in place; root_ copies the result before pattern goes
    // out of scope.
    root_ = ::mkdtemp(pattern);
    for (const char* name : {"alpha.pfd", "beta.txt", "gamma.PFD", "sub/delta.pfd"}) {
      // Only "sub/delta.pfd" needs a new folder; for the other names the parent is root_, which
      // already exists.
      std::filesystem::create_directories((root_ / name).parent_path());
      std::ofstream(root_ / name) << "data";
    }
    folder_ = specOf(root_);
    FInfo info{};
    FSSpec alpha = inFolder("alpha.pfd");
    // Only alpha gets the '.PFD' type. gamma.PFD and delta.pfd match by name alone, which the
    // type-list test relies on to tell the two apart.
    FSpGetFInfo(&alpha, &info);
    info.fdType = FOUR_CHAR_CODE(".PFD");
    FSpSetFInfo(&alpha, &info);
    AECreateDesc(typeFSS, &folder_, sizeof(folder_), &location_);
    NavGetDefaultDialogOptions(&options_);
    // With previews and multiple selection off, each reply holds one file, as chosen expects.
    options_.dialogOptionFlags &= ~(kNavAllowPreviews | kNavAllowMultipleFiles);
  }
  ~FileDialogsTest() override {
    AEDisposeDesc(&location_);
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  static FSSpec specOf(const std::filesystem::path& path) {
    std::string partial;
    // Each path component is prefixed with a colon, so /tmp/x/alpha.pfd becomes
    // ":tmp:x:alpha.pfd". FSMakeFSSpec resolves this from volume 0's root directory.
    for (const auto& part : path.relative_path()) partial.append(1, ':').append(part.string());
    Str255 name;
    platform::setPascal(name, partial);
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(0, fsRtDirID, name, &spec), noErr) << path;
    return spec;
  }
  FSSpec inFolder(const std::string& name) { return specOf(root_ / name); }
  // folder_ names the folder by its parent's ID and its own name. A catalogue lookup on that pair
  // yields the folder's own directory ID, which is the parID of every file inside it.
  SInt32 folderID() {
    CInfoPBRec info{};
    Str63 name;
    std::memcpy(name, folder_.name, sizeof(name));
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = folder_.parID;
    PBGetCatInfoSync(&info);
    return info.dirInfo.ioDrDirID;
  }

  // The one file of a valid reply.
  static FSSpec chosen(NavReplyRecord& reply) {
    long count = 0;
    EXPECT_EQ(AECountItems(&reply.selection, &count), noErr);
    EXPECT_EQ(count, 1);
    FSSpec spec{};
    DescType type = 0;
    Size size = 0;
    // Reads item 1 back as typeFSS and checks its type and byte size, so a descriptor of another
    // kind or length fails the test.
    EXPECT_EQ(AEGetNthPtr(&reply.selection, 1, typeFSS, nullptr, &type, &spec, sizeof(spec), &size), noErr);
    EXPECT_EQ(type, typeFSS);
    EXPECT_EQ(size, Size(sizeof(FSSpec)));
    return spec;
  }

  std::filesystem::path root_;
  FSSpec folder_{};
  AEDesc location_{typeNull, nullptr};
  NavDialogOptions options_{};
};

// Shows folders and files of type '.PFD' or ending in ".pfd" in any case.
std::vector<NavFilterModes> filterModes;
// Appends each call's mode to filterModes, the global read by the open-dialog test and cleared at
// its start.
Boolean pfdFilter(AEDesc* item, void* info, void*, NavFilterModes mode) {
  filterModes.push_back(mode);
  auto* about = static_cast<NavFileOrFolderInfo*>(info);
  // Folders and non-file items always pass, so the person can still move between folders.
  if (item->descriptorType != typeFSS || about->isFolder) return true;
  if (about->fileAndFolder.fileInfo.finderInfo.fdType == FOUR_CHAR_CODE(".PFD")) return true;
  FSSpec spec;
  AEGetDescData(item, &spec, sizeof(spec));
  std::string name = nameOf(spec);
  // The extension is taken after the last dot and lowercased. "gamma.PFD" gives "pfd" and passes,
  // "beta.txt" gives "txt" and fails, and a name with no dot fails.
  auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  // Casting through unsigned char avoids handing tolower a negative value.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == "pfd";
}

TEST_F(FileDialogsTest, OpenDialogShowsWhatTheFilterAllowsAndChoosesAFile) {
  filterModes.clear();
  testsupport::ScriptedUser user;
  user.then([] {
    EXPECT_TRUE(platform::navigation::shownEntryPoint("alpha.pfd"));
    EXPECT_TRUE(platform::navigation::shownEntryPoint("gamma.PFD"));
    EXPECT_TRUE(platform::navigation::shownEntryPoint("sub"));
    EXPECT_FALSE(platform::navigation::shownEntryPoint("beta.txt")) << "hidden by the filter";
    if (const char* path = std::getenv("CAMLINK_SAMPLE_OPEN_DIALOG")) platform::display::writeScreenPng(path);
  });
  user.pickFile("alpha.pfd");
  NavReplyRecord reply;
  ASSERT_EQ(NavGetFile(&location_, &reply, &options_, nullptr, nullptr, pfdFilter, nullptr, nullptr), noErr);
  EXPECT_TRUE(user.finished());
  ASSERT_TRUE(reply.validRecord);
  FSSpec spec = chosen(reply);
  EXPECT_EQ(nameOf(spec), "alpha.pfd");
  // A parID equal to the folder's ID shows the file came from the starting folder, not from sub.
  EXPECT_EQ(SInt32{spec.parID}, folderID());
  EXPECT_EQ(NavDisposeReply(&reply), noErr);
  ASSERT_FALSE(filterModes.empty());
  // Every filter call was made while filling the browser list.
  for (NavFilterModes mode : filterModes) EXPECT_EQ(mode, kNavFilteringBrowserList);
}

TEST_F(FileDialogsTest, FoldersOpenAndThePathPopupGoesBack) {
  testsupport::ScriptedUser user;
  user.pickFile("sub").then([] {
    EXPECT_TRUE(platform::navigation::shownEntryPoint("delta.pfd"));
    EXPECT_FALSE(platform::navigation::shownEntryPoint("alpha.pfd"));
  });
  // The path pop-up's second item is the folder above.
  ControlID path{platform::navigation::kFileDialogSignature, platform::navigation::kFileDialogPathID};
  // Pressing the path pop-up opens its menu. The next step releases the button over an item of
  // that menu.
  user.then([&] { platform::events::pressButton(testsupport::controlCentre(FrontWindow(), path)); });
  user.then([] {
    auto parent = platform::menus::shownItemBounds(2);
    ASSERT_TRUE(parent);
    // Offsets from the item's top-left corner put the release point inside the item's bounds.
    platform::events::releaseButton({short(parent->top + 8), short(parent->left + 20)});
  });
  user.then([] { EXPECT_TRUE(platform::navigation::shownEntryPoint("alpha.pfd")) << "back in the folder above"; });
  user.pickFile("sub").key(31, 0x7D).pressReturn();  // down to the first item, open it
  NavReplyRecord reply;
  ASSERT_EQ(NavChooseFile(&location_, &reply, &options_, nullptr, nullptr, nullptr, nullptr, nullptr), noErr);
  EXPECT_TRUE(user.finished());
  FSSpec spec = chosen(reply);
  EXPECT_EQ(nameOf(spec), "delta.pfd");
  // The parID differs because delta.pfd lies in sub, not in the starting folder.
  EXPECT_NE(SInt32{spec.parID}, folderID());
  NavDisposeReply(&reply);
}

TEST_F(FileDialogsTest, EscapeCancels) {
  testsupport::ScriptedUser user;
  user.pressEscape();
  NavReplyRecord reply;
  EXPECT_EQ(NavGetFile(&location_, &reply, &options_, nullptr, nullptr, nullptr, nullptr, nullptr), userCanceledErr);
  EXPECT_FALSE(reply.validRecord);
  long count = -1;
  // A cancelled reply carries no selection list, so counting its items fails.
  EXPECT_NE(AECountItems(&reply.selection, &count), noErr) << "no selection";
  EXPECT_EQ(NavDisposeReply(&reply), noErr);
  // After disposal the reply is rejected with paramErr.
  EXPECT_EQ(NavCompleteSave(&reply, kNavTranslateInPlace), paramErr);
}

TEST_F(FileDialogsTest, TypeListAndAFileAsTheStartingPoint) {
  // No component signature and one OS type, '.PFD'. Unlike pfdFilter, this list matches the file
  // type only.
  NavTypeList types{0, 0, 1, {FOUR_CHAR_CODE(".PFD")}};
  NavTypeListPtr pointer = &types;
  FSSpec alpha = inFolder("alpha.pfd");
  AEDesc start;
  // The starting point is a file, not a folder: the dialog opens in its folder with that file
  // selected.
  AECreateDesc(typeFSS, &alpha, sizeof(alpha), &start);
  testsupport::ScriptedUser user;
  user.then([] {
    EXPECT_TRUE(platform::navigation::shownEntryPoint("alpha.pfd"));
    EXPECT_TRUE(platform::navigation::shownEntryPoint("sub")) << "folders always show";
    EXPECT_FALSE(platform::navigation::shownEntryPoint("beta.txt"));
    EXPECT_FALSE(platform::navigation::shownEntryPoint("gamma.PFD")) << "the type list goes by file type";
  });
  user.pressReturn();
  NavReplyRecord reply;
  ASSERT_EQ(NavGetFile(&start, &reply, &options_, nullptr, nullptr, nullptr, &pointer, nullptr), noErr);
  EXPECT_EQ(nameOf(chosen(reply)), "alpha.pfd") << "the starting file is selected; Return opens it";
  NavDisposeReply(&reply);
  AEDisposeDesc(&start);
}

TEST_F(FileDialogsTest, SaveDialogNamesANewFile) {
  // The preset name is selected when the dialog opens, so the typed text replaces it.
  platform::setPascal(options_.savedFileName, "untitled");
  testsupport::ScriptedUser user;
  user.type("new.pfd").pressReturn();
  NavReplyRecord reply;
  ASSERT_EQ(NavPutFile(&location_, &reply, &options_, nullptr, FOUR_CHAR_CODE(".PFD"), FOUR_CHAR_CODE("CLNK"), nullptr),
            noErr);
  FSSpec spec = chosen(reply);
  EXPECT_EQ(nameOf(spec), "new.pfd") << "the first name was selected and typed over";
  EXPECT_FALSE(reply.replacing);
  EXPECT_EQ(NavCompleteSave(&reply, kNavTranslateInPlace), noErr);
  EXPECT_FALSE(std::filesystem::exists(root_ / "new.pfd")) << "the caller creates the file";
  NavDisposeReply(&reply);
}

TEST_F(FileDialogsTest, SaveDialogAsksBeforeReplacing) {
  // Presetting the name of an existing file makes Save ask about replacing it.
  platform::setPascal(options_.savedFileName, "alpha.pfd");
  testsupport::ScriptedUser user;
  // Save; the question comes; Escape answers Cancel and the dialog stays;
  // Save again; Return answers Replace.
  user.pressReturn().pressEscape().pressReturn().pressReturn();
  NavReplyRecord reply;
  // File type and creator are left as 0; this test checks only the replace question.
  ASSERT_EQ(NavPutFile(&location_, &reply, &options_, nullptr, 0, 0, nullptr), noErr);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(nameOf(chosen(reply)), "alpha.pfd");
  EXPECT_TRUE(reply.replacing);
  NavDisposeReply(&reply);
}

}  // namespace
