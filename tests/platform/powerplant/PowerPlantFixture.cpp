/*
 * Sets up and supports the framework tests. SetUp opens the test resource file and registers the
 * pane classes the test layouts name; TearDown resets the framework's state and then the
 * platform's. The helpers around it record listener messages, count idle passes and turn Pascal
 * strings into text. Others find global points of panes, keep a temporary folder of files and
 * build big-endian streams. RunUntilDone uses a CountingPeriodical to watch the scripted user, so
 * the application's loop quits without the test stepping it.
 */
#include "PowerPlantFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "LColorEraseAttachment.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "LEditField.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LScrollerView.h"
#include "LStdPopupMenu.h"
#include "LTabGroup.h"
#include "LTextColumn.h"
#include "LTextEditView.h"
#include "UControlRegistry.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FileLocations.h"
#include "platform/powerplant/PowerPlantTesting.h"
#include "platform/resources/ResourceFiles.h"

namespace powerplanttest {

void PowerPlantTest::SetUp() {
  // A result of zero or less fails the test here, before any class is registered.
  ASSERT_GT(platform::resources::openResourceFile(POWERPLANT_TEST_RESOURCES), 0);
  // A stream can build only registered classes; a layout naming any other class throws
  // err_UnknownClass.
  RegisterClass_(LPane);
  RegisterClass_(LView);
  RegisterClass_(LWindow);
  RegisterClass_(LDialogBox);
  RegisterClass_(LColorEraseAttachment);
  RegisterClass_(TestPane);
  RegisterClass_(LMultiPanelView);
  RegisterClass_(LPageController);
  RegisterClass_(LScroller);
  RegisterClass_(LScrollerView);
  RegisterClass_(LTabGroup);
  RegisterClass_(LTableView);
  RegisterClass_(LColumnView);
  RegisterClass_(LTextColumn);
  RegisterClass_(LTextEditView);
  RegisterClass_(LEditField);
  RegisterClass_(LStdPopupMenu);
  UControlRegistry::RegisterAMClasses();
}

void PowerPlantTest::TearDown() {
  platform::powerplant::resetForTests();
  platform::resetForTests();
}

TestPane::TestPane(LStream* stream) : LPane(stream) {
  *stream >> ownWord;
  ownText = stream->ReadPString();
}

void RecordingListener::ListenToMessage(MessageT message, void* ioParam) {
  heard.push_back(message);
  // msg_BroadcasterDied carries no control value, and a null ioParam has none to read; both record
  // 0. Any other message is taken to point at an SInt32.
  bool fromControl = message != msg_BroadcasterDied && ioParam != nullptr;
  values.push_back(fromControl ? *static_cast<SInt32*>(ioParam) : 0);
}

void CountingPeriodical::SpendTime(const EventRecord&) {
  // The count goes up before the callback, so onPass sees this pass already counted.
  ++passes;
  if (onPass) onPass();
}

PString::PString(std::string_view text) { platform::setPascal(bytes, text); }

std::string TextOf(const LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return platform::pascalToString(text);
}

void RunUntilDone(LApplication& app, testsupport::ScriptedUser& user) {
  CountingPeriodical counter;
  // Without StartRepeating the counter gets no idle time during Run, and the loop would never
  // quit.
  counter.StartRepeating();
  int quietPasses = 0;
  counter.onPass = [&] {
    // Any pass while the user still has steps resets the run of quiet passes to zero.
    quietPasses = user.finished() ? quietPasses + 1 : 0;
    // Quits after three quiet passes in a row, or after 2000 passes in all even when the script is
    // unfinished.
    if (quietPasses == 3 || counter.passes > 2000) app.SendAEQuit();
  };
  app.Run();
}

Point GlobalCentre(LPane* pane, const Rect& portRect) {
  Rect content;
  GetWindowBounds(pane->GetMacWindow(), kWindowContentRgn, &content);
  // Point is {v, h}. Example: content top 60 and a port rect from top 10 to bottom 30 give v = 60
  // + 40 / 2 = 80.
  return {SInt16(content.top + (portRect.top + portRect.bottom) / 2),
          SInt16(content.left + (portRect.left + portRect.right) / 2)};
}

Point CentreOf(LPane* pane) {
  Rect frame;
  pane->CalcPortFrameRect(frame);
  return GlobalCentre(pane, frame);
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "powerplant-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in the buffer itself, so on success pattern names the
  // folder it made.
  char* made = ::mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  mRoot = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mRoot, ignored);
}

FSSpec TempFolder::Spec(const std::string& name) const {
  FSSpec spec{};
  EXPECT_EQ(platform::files::specForPath(Path(name).string(), spec), noErr) << name;
  return spec;
}

FSSpec TempFolder::MakeFile(const std::string& name, const std::string& bytes, OSType fileType) const {
  // The temporary stream is flushed and closed at the end of this statement, before Spec and
  // FSpSetFInfo look at the file.
  std::ofstream(Path(name), std::ios::binary) << bytes;
  FSSpec spec = Spec(name);
  // A fileType of 0 sets no Finder info at all.
  if (fileType != 0) {
    FInfo info{};
    info.fdType = fileType;
    EXPECT_EQ(FSpSetFInfo(&spec, &info), noErr) << name;
  }
  return spec;
}

std::string TempFolder::Contents(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LDataStream StreamOf(std::initializer_list<std::pair<int, SInt64>> fields) {
  LDataStream stream;
  for (const auto& [bytes, value] : fields) {
    // Most significant byte first. Example {2, 0xFFFE}: shift 8 writes 0xFF, shift 0 writes 0xFE.
    // A negative value writes its two's-complement bytes, and a width of 0 writes nothing.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) stream << UInt8(UInt64(value) >> shift);
  }
  // Rewinds so the reads start at the first written byte.
  stream.SetMarker(0);
  return stream;
}

}  // namespace powerplanttest
