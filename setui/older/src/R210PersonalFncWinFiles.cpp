// The personal-function window's pfd files: the open and save dialogs,
// loading a file whole or not at all, and writing one.
#include <cctype>
#include <string>

#include "LPushButton.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/IndString.h"
#include "setui/common/PersonalFunctionFile.h"
#include "setui/older/R210PersonalFncWin.h"

namespace setui::r210 {
namespace {

constexpr OSType kPFnFileType = FOUR_CHAR_CODE(".PFD");
constexpr OSType kPFnFileCreator = FOUR_CHAR_CODE("RQ77");
constexpr ResIDT kSavePrompt = 313;
// A file that cannot be read, written, or is not a pfd file of this camera.
constexpr SInt16 kItemFileProblem = 19;
constexpr SInt16 kItemDevelopMissing = 20;
constexpr SInt16 kItemWhiteBalanceMissing = 21;
constexpr UInt32 kRefused = 96;

// The name of a register (values 10 to 12, index 1 to 3) or a set (2, 4,
// 8) a file names; a code with no name has an empty one.
std::string CodeName(ResIDT list, SInt16 index) {
  return index < 1 || index > 3 ? std::string() : IndString(list, index);
}
SInt16 DevelopIndex(UInt32 code) { return code == 2 ? 1 : code == 4 ? 2 : code == 8 ? 3 : 0; }

bool EndsInPfd(const std::string& name) {
  const std::size_t period = name.rfind('.');
  if (period == std::string::npos) return false;
  std::string suffix = name.substr(period + 1);
  for (char& c : suffix) c = char(std::tolower(static_cast<unsigned char>(c)));
  return suffix == "pfd";
}

}  // namespace

Boolean CPersonalFncWin::PFnFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, kPFnFileType, "pfd");
}

void CPersonalFncWin::DoOpen() {
  std::optional<FSSpec> file = AskOpenFile(mLastLocation, PFnFileFilter);
  if (!file) return;
  Open(*file);
  if (mReadOnly) {
    mSave->Disable();
  } else {
    ControlSaveAsButton();
  }
  ControlApplyButton();
}

UInt32 CPersonalFncWin::Open(const FSSpec& file) {
  // What function 25 shows now stays for a register or set the file names
  // that this camera does not have.
  const UInt16 keptWhiteBalance = mItems[25].GetSmallItemState(k25WBmode);
  const UInt16 keptDevelop = mItems[25].GetSmallItemState(k25Develop);
  std::vector<UInt8> bytes;
  std::optional<PFnFileContents> contents;
  if (ReadFileHead(file, kPFnFileSize, &bytes) == kPFnFileOK) contents = DecodePFnFile(bytes);
  if (!contents) {
    Alert(kItemFileProblem);
    return kRefused;
  }
  mReadOnly = !IsWritableFile(file);
  MakeNewPfn();
  SetDefaultValues(mItems);
  const PFnUnoffered unoffered = FileToItems(*contents, mItems, keptWhiteBalance, keptDevelop);
  if (unoffered.whiteBalance) {
    const UInt32 code = *unoffered.whiteBalance;
    Alert(kItemWhiteBalanceMissing, CodeName(kWhiteBalanceRegisterNames, SInt16(code - 9)));
  }
  if (unoffered.develop) {
    Alert(kItemDevelopMissing, CodeName(kDevelopSetNames, DevelopIndex(*unoffered.develop)));
  }
  mHasFile = true;
  mFile = file;
  StopListening();
  SendPfnMessage();
  StartListening();
  mViewState = kViewChanged;
  mFileShown = true;
  CombinationTextOut();
  return 0;
}

void CPersonalFncWin::DoSave() {
  if (mHasFile) {
    Save(mFile);
  } else {
    DoSaveAs();
  }
  Activate();
}

void CPersonalFncWin::DoSaveAs() {
  Str255 prompt;
  GetIndString(prompt, kSavePrompt, 1);
  if (std::optional<FSSpec> file = AskSaveFile(mLastLocation, prompt, kPFnFileType, kPFnFileCreator)) {
    FSSpec named = *file;
    if (Save(named) == noErr) {
      const std::string name = platform::pascalToString(named.name);
      if (!EndsInPfd(name)) {
        FSSpec renamed = named;
        platform::setPascal(renamed.name, name + ".pfd");
        if (FSpRename(&named, renamed.name) == noErr) {
          mFile = renamed;
          mLastLocation.file = renamed;
          CombinationTextOut();
        }
      }
    }
    ControlSaveAsButton();
  }
  Activate();
}

OSErr CPersonalFncWin::Save(const FSSpec& file) {
  bool valid = true;
  const std::vector<UInt8> bytes = EncodePFnFile(mItems, &valid);
  if (!valid || WriteWholeFile(file, bytes, kPFnFileType, kPFnFileCreator) != kPFnFileOK) {
    Alert(kItemFileProblem);
    return ioErr;
  }
  mHasFile = true;
  mFile = file;
  mReadOnly = false;
  mFileShown = true;
  CombinationTextOut();
  return noErr;
}

}  // namespace setui::r210
