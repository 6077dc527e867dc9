// The framework's open and save dialogs, answered by the scripted user:
// type lists and object filters deciding what is listed, choosing,
// cancelling, where the dialogs start, and naming a file to save.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "LException.h"
#include "LFileChooser.h"
#include "LFileDesignator.h"
#include "LFileStream.h"
#include "PowerPlantFixture.h"
#include "platform/PascalString.h"
#include "platform/navigation/FileDialogGeometry.h"

namespace powerplanttest {
namespace {

using testsupport::ScriptedUser;
using UNavServicesDialogs::LFileChooser;
using UNavServicesDialogs::LFileDesignator;

std::string NameOf(const FSSpec& spec) { return platform::pascalToString(spec.name); }

// A folder with "alpha.pfd" (type '.PFD'), "beta.txt", "curve.TCD" (no
// type) and the folder "sub".
class FileChoosersTest : public PowerPlantTest {
 protected:
  void SetUp() override {
    PowerPlantTest::SetUp();
    folder.MakeFile("alpha.pfd", "pfd", FOUR_CHAR_CODE(".PFD"));
    folder.MakeFile("beta.txt", "text");
    folder.MakeFile("curve.TCD", "tcd");
    std::filesystem::create_directory(folder.Path("sub"));
  }

  // Checks, when the dialog shows, which of the folder's items it lists.
  static void ExpectListed(ScriptedUser& user, std::vector<std::string> shown, std::vector<std::string> hidden) {
    user.look([shown, hidden] {
      for (const std::string& name : shown) EXPECT_TRUE(platform::navigation::shownEntryPoint(name)) << name;
      for (const std::string& name : hidden) EXPECT_FALSE(platform::navigation::shownEntryPoint(name)) << name;
    });
  }

  TempFolder folder;
};

// Folders and files whose name ends in ".tcd" in any case.
Boolean TcdFilter(AEDesc* item, void* info, void*, NavFilterModes) {
  auto* about = static_cast<NavFileOrFolderInfo*>(info);
  if (item->descriptorType != typeFSS || about->isFolder) return true;
  FSSpec spec;
  AEGetDescData(item, &spec, sizeof spec);
  std::string name = NameOf(spec);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return name.size() > 4 && name.ends_with(".tcd");
}

// The folder as a spec with an empty name, as HGetVol's volume and folder
// are passed.
FSSpec InsideFolder(const FSSpec& folder) {
  CInfoPBRec info{};
  Str63 name;
  std::memcpy(name, folder.name, sizeof name);
  info.dirInfo.ioNamePtr = name;
  info.dirInfo.ioDrDirID = folder.parID;
  EXPECT_EQ(PBGetCatInfoSync(&info), noErr);
  FSSpec inside{};
  inside.vRefNum = folder.vRefNum;
  inside.parID = info.dirInfo.ioDrDirID;
  return inside;
}

TEST_F(FileChoosersTest, TheTypeListDecidesWhatIsListedAndTheChosenFileComesBack) {
  LFileChooser chooser;
  chooser.SetDefaultLocation(InsideFolder(folder.Spec()), false);
  chooser.GetDialogOptions()->dialogOptionFlags &= ~(kNavAllowPreviews | kNavAllowMultipleFiles);
  EXPECT_EQ(chooser.GetNumberOfFiles(), 0);
  ScriptedUser user;
  ExpectListed(user, {"alpha.pfd", "sub"}, {"beta.txt", "curve.TCD"});
  user.pickFile("alpha.pfd");
  ASSERT_TRUE(chooser.AskOpenFile(LFileTypeList(FOUR_CHAR_CODE(".PFD"))));
  EXPECT_TRUE(user.finished());
  ASSERT_EQ(chooser.GetNumberOfFiles(), 1);
  FSSpec spec{};
  chooser.GetFileSpec(1, spec);
  EXPECT_EQ(NameOf(spec), "alpha.pfd");
  EXPECT_EQ(SInt32{spec.parID}, SInt32{folder.Spec("alpha.pfd").parID});
  EXPECT_THROW(chooser.GetFileSpec(2, spec), LException);
}

TEST_F(FileChoosersTest, AnEmptyTypeListListsEveryTypeAndTheFilterHides) {
  const OSType types[] = {FOUR_CHAR_CODE(".PFD"), FOUR_CHAR_CODE("TEXT")};
  LFileTypeList two(2, types);
  EXPECT_EQ(two.NumberOfTypes(), 2);
  EXPECT_EQ((*two.TypeListHandle())->osTypeCount, 2);
  LFileTypeList every;
  EXPECT_EQ(every.TypeListHandle(), nullptr);
  every = two;
  EXPECT_EQ(every.TypeListPtr()[1], FOUR_CHAR_CODE("TEXT"));
  every = LFileTypeList();
  EXPECT_EQ(every.NumberOfTypes(), 0);

  LFileChooser chooser;
  chooser.SetDefaultLocation(folder.Spec(), false);
  chooser.SetObjectFilterProc(TcdFilter);
  ScriptedUser user;
  ExpectListed(user, {"curve.TCD", "sub"}, {"alpha.pfd", "beta.txt"});
  user.pickFile("curve.TCD");
  ASSERT_TRUE(chooser.AskOpenFile(every));
  FSSpec spec{};
  chooser.GetFileSpec(1, spec);
  EXPECT_EQ(NameOf(spec), "curve.TCD");
}

TEST_F(FileChoosersTest, CancellingForgetsTheLastAnswer) {
  LFileChooser chooser;
  chooser.SetDefaultLocation(folder.Spec("alpha.pfd"), true);
  EXPECT_TRUE(chooser.GetDialogOptions()->dialogOptionFlags & kNavSelectDefaultLocation);
  ScriptedUser user;
  user.pressReturn().pressEscape();  // the starting file is selected: Return opens it
  FSSpec spec{};
  ASSERT_TRUE(chooser.AskChooseOneFile(LFileTypeList(), spec));
  EXPECT_EQ(NameOf(spec), "alpha.pfd");
  EXPECT_FALSE(chooser.AskOpenFile(LFileTypeList()));
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(chooser.GetNumberOfFiles(), 0);
  try {
    chooser.GetFileSpec(1, spec);
    ADD_FAILURE() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
  }
}

TEST_F(FileChoosersTest, TheSaveDialogNamesAFileTheCallerWritesAndAsksBeforeReplacing) {
  LFileDesignator designator;
  designator.SetDefaultLocation(folder.Spec(), false);
  designator.GetDialogOptions()->dialogOptionFlags = kNavNoTypePopup;
  designator.SetFileType(FOUR_CHAR_CODE(".PFD"));
  designator.SetFileCreator(FOUR_CHAR_CODE("RQ77"));
  Str255 name;
  platform::setPascal(name, "settings.pfd");
  ScriptedUser user;
  user.pressReturn();
  ASSERT_TRUE(designator.AskDesignateFile(name));
  EXPECT_FALSE(designator.IsReplacing());
  FSSpec spec{};
  designator.GetFileSpec(spec);
  EXPECT_EQ(NameOf(spec), "settings.pfd");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("settings.pfd"))) << "the dialog creates nothing";
  LFileStream file(spec);
  file.CreateNewDataFile(FOUR_CHAR_CODE("RQ77"), FOUR_CHAR_CODE(".PFD"));
  file.OpenDataFork(fsWrPerm);
  file << UInt32(3);
  file.CloseDataFork();
  designator.CompleteSave();

  // The same name again: Replace is the default answer of the question.
  user.pressReturn().pressReturn();
  ASSERT_TRUE(designator.AskDesignateFile(name));
  EXPECT_TRUE(designator.IsReplacing());
  // Cancelled: no file, nothing to complete.
  user.pressEscape();
  EXPECT_FALSE(designator.AskDesignateFile(nullptr));
  EXPECT_FALSE(designator.IsReplacing());
  EXPECT_THROW(designator.CompleteSave(), LException);
  EXPECT_TRUE(user.finished());
}

}  // namespace
}  // namespace powerplanttest
