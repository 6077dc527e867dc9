/*
 * Opens setui_r220's and setui_r210's older windows over the gallery's own camera and writes each
 * page straight to a PNG file, with no input loop. The camera is GalleryTable, a static table of
 * the functions here, reached through GalleryDriver or, for record windows, GalleryRecords. Window
 * classes are registered with these drivers before each CreateWindow, and gBlock holds the
 * personal-function bytes that BlockSize and ReadBlock answer from.
 */
#include "OlderWindowsGallery.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "LPageController.h"
#include "MacWindows.h"
#include "URegistrar.h"
#include "platform/display/Display.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R210DevelopmentParamWin.h"
#include "setui/older/R220ParamWin.h"
#include "setui/older/R220PersonalFncWin.h"
#include "setui/older/R220ToneCurveWin.h"
#include "setui/older/UsrGammaTableWin.h"
#include "sim/ReflexOlderPersonalFunctions.h"

namespace gallery {
namespace olderwindows {

void Write(LWindow& window, const std::string& name, const std::filesystem::path& out) {
  // Draws the window now, since no event loop runs here to draw it before the capture.
  window.UpdatePort();
  const std::filesystem::path file = out / (name + ".png");
  if (!platform::display::writeWindowPng(window.GetMacWindowRef(), file)) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
  }
  std::printf("%s\n", file.c_str());
}

// Register 1 registered; a few functions set.
std::vector<UInt8> gBlock;
UInt32 Registered(UInt32, void* record) {
  auto* words = static_cast<UInt32*>(record);
  // words[0] names the register asked about; words[1] answers 1 only for register 1.
  words[1] = words[0] == 1 ? 1 : 0;
  return 0;
}
UInt32 BlockSize(UInt32* size) {
  *size = UInt32(gBlock.size());
  return 0;
}
UInt32 ReadBlock(UInt32 size, void* block) {
  // Copies at most the block's own size, so a larger buffer keeps its tail and a smaller one gets
  // only the start of the block.
  std::memcpy(block, gBlock.data(), std::min<std::size_t>(size, gBlock.size()));
  return 0;
}
// Set 1 in the camera (all three in setui_r220's), with values of their own.
UInt32 ReadSet(UInt32, void* record) {
  auto* set = static_cast<camlink::dsDEVELOP_PARAM_SETTING*>(record);
  // Keeps the set number the caller put in and fills the rest from it; e.g. set 2 becomes {2, 1,
  // 0, 3, 2, 3, 7}, and only set 1 gets 1 in its third field.
  const UInt32 number = set->setNumber;
  *set = {number, 1, number == 1 ? 1u : 0u, number + 1, 2, 3, 7};
  return 0;
}
UInt32 ReadSetOne(UInt32 size, void* record) {
  ReadSet(size, record);
  auto* set = static_cast<camlink::dsDEVELOP_PARAM_SETTING*>(record);
  // After ReadSet, only set 1 stays valid.
  set->bValid = set->setNumber == 1 ? 1 : 0;
  return 0;
}
UInt32 Done(UInt32, void*) { return 0; }
UInt32 NoCurve(UInt32, void* record) {
  // Gives the same answer as Registered: only record number 1 is marked.
  static_cast<UInt32*>(record)[1] = static_cast<UInt32*>(record)[0] == 1 ? 1 : 0;
  return 0;
}

camlink::dsEXPBASEAPI_FUNCTBL& GalleryTable() {
  // Built once and not const: showR210ParameterWindows swaps its getDevelopParamSetting for
  // ReadSetOne, and the swap stays for every later caller.
  static camlink::dsEXPBASEAPI_FUNCTBL table = [] {
    camlink::dsEXPBASEAPI_FUNCTBL t{};
    t.getWhiteBalanceParameters = Registered;
    t.getPersonalFunctionExSize = BlockSize;
    t.getPersonalFunctionEx = ReadBlock;
    t.setPersonalFunctionEx = Done;
    t.getDevelopParamSetting = ReadSet;
    t.setDevelopParamSetting = Done;
    t.getGammaLookupTable = NoCurve;
    t.setGammaLookupTable = Done;
    return t;
  }();
  return table;
}

setui::older::WindowDriver GalleryDriver() { return {&GalleryTable(), [](UInt32) {}}; }
setui::RecordDriver GalleryRecords(camlink::dslSizedRecord get) {
  // Reads go to get; writes always succeed, and the third member does nothing.
  return {[get](UInt32 size, void* record) { return get(size, record); },
          [](UInt32, void*) -> UInt32 { return 0; }, [](UInt32) {}};
}
setui::RecordDriver GalleryParams() { return GalleryRecords(ReadSet); }

void RegisterToneCurveWindows() {
  URegistrar::RegisterClass(setui::older::CR220ToneCurveWin::class_ID, [](LStream* stream) -> LStreamable* {
    return new setui::older::CR220ToneCurveWin(stream, GalleryRecords(NoCurve));
  });
}

}  // namespace olderwindows

void showR220Windows(const std::filesystem::path& out) {
  std::vector<sim::reflex::PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
  // Functions 1, 4, 6, 20, 25 and 27 are switched on and set; item 25 must have at least seven
  // values for the assignment two lines below.
  for (unsigned n : {1u, 4u, 6u, 20u, 25u, 27u}) items[n].onOff = items[n].setting = 1;
  items[1].values = {0x1E};
  items[25].values[6] = 10;
  olderwindows::gBlock = sim::reflex::personalFunctionBlock(items);
  setui::older::PluginTraits::RegisterClasses();
  setui::r220::RegisterR220PersonalFncWin<olderwindows::GalleryDriver>();
  std::unique_ptr<setui::r220::CR220PersonalFncWin> functions(dynamic_cast<setui::r220::CR220PersonalFncWin*>(
      LWindow::CreateWindow(setui::r220::kPersonalFncWinID, nullptr)));
  if (functions && functions->InitializeData(true) == 0) {
    functions->SetInitializeTabIndex();
    functions->Show();
    auto* pages = dynamic_cast<LPageController*>(functions->FindPaneByID(FOUR_CHAR_CODE("pclC")));
    // A window without the pclC page controller gives no pictures; otherwise each page from 1 to
    // GetPageCount is selected and written, e.g. setui-r220-personal-functions-1.
    for (UInt16 page = 1; pages != nullptr && page <= pages->GetPageCount(); ++page) {
      pages->SetValue(page);
      olderwindows::Write(*functions, "setui-r220-personal-functions-" + std::to_string(page), out);
    }
    functions->Hide();
  }
  // Registers the tone-curve window with NoCurve records, then the parameter windows with ReadSet
  // records, before the parameter window is created.
  olderwindows::RegisterToneCurveWindows();
  setui::r220::RegisterR220ParamWindows<olderwindows::GalleryParams>();
  std::unique_ptr<setui::r220::CR220ParamWin> parameters(
      dynamic_cast<setui::r220::CR220ParamWin*>(LWindow::CreateWindow(setui::r220::kParamWinID, nullptr)));
  if (parameters && parameters->InitializeData() == 0) {
    parameters->Show();
    olderwindows::Write(*parameters, "setui-r220-parameters", out);
    // The confirmation is filled and shown by these calls rather than through the parameter
    // window's own controls.
    parameters->GetConfirmation()->InitializeData();
    parameters->GetConfirmation()->Show();
    olderwindows::Write(*parameters->GetConfirmation(), "setui-r220-parameters-confirmation", out);
  }
}

void showR210ParameterWindows(const std::filesystem::path& out) {
  setui::older::PluginTraits::RegisterClasses();
  URegistrar::RegisterClass(setui::older::CUsrGammaTableWin::class_ID, [](LStream* stream) -> LStreamable* {
    return new setui::older::CUsrGammaTableWin(stream, olderwindows::GalleryRecords(olderwindows::NoCurve));
  });
  setui::r210::RegisterDevelopmentParamWindows<olderwindows::GalleryDriver>();
  // The swap is made before the window is created, so each set read from then on sees only set 1
  // as valid.
  olderwindows::GalleryTable().getDevelopParamSetting = olderwindows::ReadSetOne;
  std::unique_ptr<setui::r210::CDevelopmentParamWin> window(dynamic_cast<setui::r210::CDevelopmentParamWin*>(
      LWindow::CreateWindow(setui::r210::kDevelopmentParamWinID, nullptr)));
  if (!window || !window->SetUp()) return;
  window->Show();
  olderwindows::Write(*window, "setui-r210-parameters", out);
  // Sends the window the Bset message directly; the confirmation it leads to is then captured and
  // hidden before the next message is sent.
  window->ListenToMessage(FOUR_CHAR_CODE("Bset"), nullptr);
  olderwindows::Write(*window->GetConfirmation(), "setui-r210-parameters-confirmation", out);
  window->GetConfirmation()->Hide();
  // Two sets are missing: the add-set window chooses one.
  window->ListenToMessage(FOUR_CHAR_CODE("Badd"), nullptr);
  olderwindows::Write(*window->GetAddSetWindow(), "setui-r210-parameters-add", out);
}

}  // namespace gallery
