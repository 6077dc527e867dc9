/*
 * Shows the tone-curve graphs, dialog and windows of both plug-in generations, filled with fixed
 * sample curves. Each run builds its window from a resource through StDialogHandler, with a Shot
 * declared first so it outlives the handler. Pane and window classes must be registered before the
 * handler builds the window. A window that needs a camera gets one from a registered factory that
 * hands it a driver of three callables. The newer graph pane is registered as FrameOnly for the
 * graph windows and as Blank for the dialog.
 */
#include "ToneCurveGallery.h"

#include <string>

#include "GalleryShot.h"
#include "LPageController.h"
#include "StDialogHandler.h"
#include "URegistrar.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/newer/ToneCurveDialog.h"
#include "setui/older/GammaTablePane.h"
#include "setui/older/R220ToneCurveWin.h"
#include "setui/older/UsrGammaTableWin.h"

namespace gallery {
namespace {

constexpr ResIDT kNewerGraphWindow = 4110;
constexpr ResIDT kOlderGraphWindow = 4111;
constexpr MessageT kOK = 900;

constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kGreen = {0, 0xC000, 0};
constexpr RGBColor kBlue = {0, 0, 0xC000};

template <typename Pane>
Pane* GraphOf(StDialogHandler& handler, const char (&id)[5]) {
  return dynamic_cast<Pane*>(handler.GetDialog()->FindPaneByID(FOUR_CHAR_CODE(id)));
}

void RunUntilOK(StDialogHandler& handler) {
  // Returns only once DoDialog reports kOK; every other message is dropped.
  while (handler.DoDialog() != kOK) {
  }
}

// Its Close button hides it; headless, the picture is taken on the first
// passes.
void RunWhileShown(StDialogHandler& handler, bool x11) {
  LWindow* window = handler.GetDialog();
  // On X11 the loop runs until the window is hidden. Headless, it stops after at most 20 passes
  // even if the window stays shown.
  for (int pass = 0; window->IsVisible() && (x11 || pass < 20); ++pass) handler.DoDialog();
}

void showNewer(const std::filesystem::path& out, bool x11, const char* name, const setui::newer::USR_GMT_RGB& curves,
               UInt16 red, UInt16 green, UInt16 blue) {
  Shot shot(out, x11, name);
  StDialogHandler handler(kNewerGraphWindow, nullptr);
  if (auto* graph = GraphOf<setui::newer::CGammaTablePane>(handler, "mpaG")) {
    // The data is initialized before the curves and per-channel status are set on it.
    graph->InitializeData();
    graph->SetUsrGmtData(&curves);
    graph->SetUsrGmtStatus(red, green, blue);
  }
  RunUntilOK(handler);
}

void showOlder(const std::filesystem::path& out, bool x11) {
  // Each channel is {1, colour, four points}; these are the same points OlderCamera gives divided
  // by 16.
  const setui::older::USR_GMT_RGB curves = {
      {1, kRed, {{{400, 700}, {1200, 1900}, {2600, 3000}, {3800, 3900}}}},
      {1, kGreen, {{{256, 200}, {1024, 1100}, {2048, 2300}, {3500, 3700}}}},
      {1, kBlue, {{{100, 40}, {600, 400}, {2000, 1700}, {3600, 3400}}}},
  };
  Shot shot(out, x11, "setui-tone-curve-older");
  StDialogHandler handler(kOlderGraphWindow, nullptr);
  if (auto* graph = GraphOf<setui::older::CGammaTablePane>(handler, "Gmpa")) {
    graph->SetUsrGmtData(&curves);
    graph->SetUsrGmtStatus(1, 1, 1);
  }
  RunUntilOK(handler);
}

// The newer tone-curve dialog over a camera holding a curve in table 1.
void showNewerDialog(const std::filesystem::path& out, bool x11) {
  using setui::newer::CToneCurveDialog;
  URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
    // The dialog's driver read callback fills only table 1; any other table's record comes back
    // untouched with status 0.
    auto read = [](UInt32, void* record) -> UInt32 {
      auto* setting = static_cast<camlink::tagDS_DEV_GAMMA_SETTING*>(record);
      if (setting->tableNumber == 1) {
        setting->valid = 1;
        setting->red = {4, {{0, 0}, {60, 40}, {190, 220}, {255, 255}}};
        setting->green = {3, {{0, 10}, {128, 150}, {255, 250}}};
        setting->blue = {2, {{0, 0}, {255, 230}}};
      }
      return 0;
    };
    // The other two callables return 0 and do nothing, so the dialog's other driver requests have
    // no effect.
    return new CToneCurveDialog(stream, {read, [](UInt32, void*) -> UInt32 { return 0; }, [](UInt32) {}},
                                setui::newer::CheckedSlots::FirstCount);
  });
  Shot shot(out, x11, "setui-tone-curve-dialog");
  StDialogHandler handler(setui::newer::kToneCurveDialogID, nullptr);
  auto* dialog = dynamic_cast<CToneCurveDialog*>(handler.GetDialog());
  // If the resource does not build a CToneCurveDialog, it returns before anything runs, with the
  // Shot still destroyed on the way out.
  if (dialog == nullptr) return;
  dialog->InitializeData();
  dialog->Show();
  RunWhileShown(handler, x11);
}

// An older camera holding user curves 1 and 3 (16-bit scale).
setui::ToneCurveDriver OlderCamera() {
  auto read = [](UInt32, void* record) -> UInt32 {
    auto* curve = static_cast<camlink::tagDS_DEV_GAMMA_LUT_R210*>(record);
    // Table 2 is left untouched and every other table gets valid curves. For example, red's first
    // point {6400, 11200} is {400, 700} times 16.
    if (curve->tableNumber == 2) return 0;
    curve->bValid = 1;
    curve->red = {{{6400, 11200}, {19200, 30400}, {41600, 48000}, {60800, 62400}}};
    curve->green = {{{4096, 3200}, {16384, 17600}, {32768, 36800}, {56000, 59200}}};
    curve->blue = {{{1600, 640}, {9600, 6400}, {32000, 27200}, {57600, 54400}}};
    return 0;
  };
  return {read, [](UInt32, void*) -> UInt32 { return 0; }, [](UInt32) {}};
}

}  // namespace

void showOlderToneCurveWindow(const std::filesystem::path& out, bool x11, const char* plugin) {
  // Both classes must be registered before either window is built from its resource.
  RegisterClass_(setui::older::CGammaTablePane);
  RegisterClass_(LPageController);
  Shot shot(out, x11, std::string(plugin) + "-tone-curve");
  // Any plug-in name other than setui_r210 gets the R220 window.
  if (std::string(plugin) == "setui_r210") {
    using setui::older::CUsrGammaTableWin;
    URegistrar::RegisterClass(CUsrGammaTableWin::class_ID, [](LStream* stream) -> LStreamable* {
      return new CUsrGammaTableWin(stream, OlderCamera());
    });
    StDialogHandler handler(setui::older::kUsrGammaTableWinID, nullptr);
    auto* window = dynamic_cast<CUsrGammaTableWin*>(handler.GetDialog());
    if (window == nullptr) return;
    window->SetUp();
    window->Show();
    RunWhileShown(handler, x11);
  } else {
    using setui::older::CR220ToneCurveWin;
    URegistrar::RegisterClass(CR220ToneCurveWin::class_ID, [](LStream* stream) -> LStreamable* {
      return new CR220ToneCurveWin(stream, OlderCamera());
    });
    StDialogHandler handler(setui::older::kR220ToneCurveWinID, nullptr);
    auto* window = dynamic_cast<CR220ToneCurveWin*>(handler.GetDialog());
    if (window == nullptr) return;
    window->InitializeData();
    window->Show();
    RunWhileShown(handler, x11);
  }
}

void showToneCurves(const std::filesystem::path& out, bool x11) {
  setui::newer::CGammaTablePane::Register(setui::newer::HiddenGraph::FrameOnly);
  // Each curve is a point count followed by that many points.
  const camlink::tagLUTPOINT sCurve = {5, {{0, 0}, {48, 30}, {128, 128}, {208, 226}, {255, 255}}};
  const camlink::tagLUTPOINT lifted = {3, {{0, 24}, {96, 140}, {255, 250}}};
  const camlink::tagLUTPOINT lowered = {4, {{0, 0}, {64, 30}, {192, 170}, {255, 230}}};
  showNewer(out, x11, "setui-tone-curve-newer", {{1, kRed, sCurve}, {1, kGreen, lifted}, {1, kBlue, lowered}}, 1, 1, 1);
  // With all three channels on one curve, red's status is kChannelsEqual and green's and blue's
  // are 0.
  showNewer(out, x11, "setui-tone-curve-newer-equal", {{1, kRed, sCurve}, {1, kGreen, sCurve}, {1, kBlue, sCurve}},
            setui::newer::kChannelsEqual, 0, 0);
  RegisterClass_(setui::older::CGammaTablePane);
  showOlder(out, x11);
}

void showToneCurveDialog(const std::filesystem::path& out, bool x11) {
  // Registered as Blank here, unlike the FrameOnly registration that showToneCurves uses.
  setui::newer::CGammaTablePane::Register(setui::newer::HiddenGraph::Blank);
  showNewerDialog(out, x11);
}

}  // namespace gallery
