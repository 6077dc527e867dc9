/*
 * Builds setui_r210's personal-function window over a static table of three answers. It writes one
 * PNG file per page of its Ppct page controller, drawing each page with UpdatePort first.
 */
#include "PersonalFncGallery.h"

#include <cstdio>
#include <memory>
#include <string>

#include "LPageController.h"
#include "MacWindows.h"
#include "platform/display/Display.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R210PersonalFncWin.h"

namespace gallery {
namespace {

// Registers 1 and 2 and set 1 registered; a few functions set.
UInt32 Registered(UInt32, void* record) {
  auto* words = static_cast<UInt32*>(record);
  // Any register or set numbered 1 or 2 in words[0] is marked in words[1]; the same function
  // answers both white-balance and development-parameter queries.
  words[1] = words[0] <= 2 ? 1 : 0;
  return 0;
}
UInt32 ReadFunctions(UInt32, void* record) {
  auto* r = static_cast<camlink::dsPERSONAL_FUNCTION_SETTING*>(record);
  // Only these function states are written: the high and low bytes of 0x0101 are each 1, function
  // 6 gets only its low byte, and every other entry keeps what the caller passed.
  r->stateA[1] = 0x0101;
  r->stateA[4] = 0x0101;
  r->stateA[6] = 0x0001;
  r->stateA[20] = 0x0101;
  r->stateA[23] = 0x0101;
  r->stateA[25] = 0x0101;
  const UInt16 options[24] = {0x15, 0xF0, 0x20, 0x8B, 0x2D, 0x28, 0x2D, 0x5, 0x8, 0x10, 10, 96,
                              256,  32,   0x40, 0x80, 0x1,  0x84, 0x4A, 0x2, 0xB, 0x2,  3,  0x4};
  // All 24 option values are copied, so optionB must hold at least 24 entries.
  std::copy(std::begin(options), std::end(options), r->optionB);
  return 0;
}
UInt32 Written(UInt32, void*) { return 0; }

const camlink::dsEXPBASEAPI_FUNCTBL& GalleryTable() {
  static const camlink::dsEXPBASEAPI_FUNCTBL table = [] {
    camlink::dsEXPBASEAPI_FUNCTBL t{};
    t.getWhiteBalanceParameters = Registered;
    t.getDevelopParamSetting = Registered;
    t.getPersonalFunctionSetting = ReadFunctions;
    t.setPersonalFunctionSetting = Written;
    return t;
  }();
  return table;
}

setui::r210::PersonalFncDriver GalleryDriver() {
  return {&GalleryTable(), [](UInt32) {}};
}

}  // namespace

void showR210PersonalFunctions(const std::filesystem::path& out) {
  setui::older::PluginTraits::RegisterClasses();
  setui::r210::RegisterPersonalFncWin<GalleryDriver>();
  std::unique_ptr<setui::r210::CPersonalFncWin> window(
      dynamic_cast<setui::r210::CPersonalFncWin*>(LWindow::CreateWindow(setui::r210::kPersonalFncWinID, nullptr)));
  // Nothing is written when the window is missing or Setup fails.
  if (!window || !window->Setup()) return;
  window->Show();
  auto* pages = dynamic_cast<LPageController*>(window->FindPaneByID(FOUR_CHAR_CODE("Ppct")));
  for (UInt16 page = 1; pages != nullptr && page <= pages->GetPageCount(); ++page) {
    pages->SetValue(page);
    window->UpdatePort();
    const std::filesystem::path file = out / ("setui-r210-personal-functions-" + std::to_string(page) + ".png");
    if (!platform::display::writeWindowPng(window->GetMacWindowRef(), file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
    }
    std::printf("%s\n", file.c_str());
  }
}

}  // namespace gallery
