// The settings plug-ins' gallery: the alert views 130 to 133 of each
// plug-in's resource file, with sample texts, as its alert code runs them,
// a window of the shared widgets and pop-up menus, the tone-curve graphs,
// the newer main dialogs and the older main windows (run through an
// emulated driver). Headless (the default), each is written as a PNG file and
// answered with Return; with --x11 a person sees (and may type into) and
// answers each.
//
//   setui-gallery [--out <folder>] [--x11]
#include <cstdio>
#include <filesystem>
#include <string>

#include "EditorDialogGallery.h"
#include "GalleryShot.h"
#include "LPopupButton.h"
#include "MainDialogGallery.h"
#include "OlderWindowsGallery.h"
#include "PersonalFncGallery.h"
#include "Resources.h"
#include "SetuiMainWindows.h"
#include "StDialogHandler.h"
#include "ToneCurveGallery.h"
#include "URegistrar.h"
#include "platform/BundlePaths.h"
#include "platform/PascalString.h"
#include "platform/display/Display.h"
#include "platform/resources/ResourceFiles.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/RcStaticText.h"

namespace {

struct Plugin {
  const char* name;
  bool older;
};
constexpr Plugin kPlugins[] = {
    {"setui_w12", false}, {"setui_r230", false}, {"setui_r250", false}, {"setui_r210", true}, {"setui_r220", true},
};

template <typename Generation>
void showAlerts(const std::filesystem::path& out, bool x11, const std::string& plugin) {
  Str255 text;
  Str255 second;
  platform::setPascal(text, "The settings could not be written to the camera.");
  platform::setPascal(second, "All pictures on the card will be lost.");
  for (ResIDT id = setui::kAlertConfirmTwoTexts; id <= setui::kAlertWhiteBalance; ++id) {
    gallery::Shot shot(out, x11, plugin + "-alert-" + std::to_string(id));
    if (id == setui::kAlertConfirmTwoTexts) {
      setui::COrvaDialog<Generation>::ShowAlert(text, second, id, nullptr);
    } else {
      setui::COrvaDialog<Generation>::ShowAlert(text, id, nullptr);
    }
  }
}

constexpr ResIDT kWidgetsWindow = 4100;
constexpr ResIDT kUserCurveNames = 4101;

// The widgets' window, its tone-curve pop-up given its user curves at run
// time as the plug-ins' parameter dialogs do, a register chosen, the owner
// field filtered.
void showWidgets(const std::filesystem::path& out, bool x11) {
  RegisterClass_(setui::OrvaEditText);
  RegisterClass_(setui::COrvaTextColumn);
  RegisterClass_(setui::C_RcStaticText);
  gallery::Shot shot(out, x11, "setui-widgets");
  StDialogHandler handler(kWidgetsWindow, nullptr);
  LWindow* dialog = handler.GetDialog();
  if (auto* curves = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(FOUR_CHAR_CODE("tncP")))) {
    for (SInt16 curve = 1; curve <= 3; ++curve) {
      Str255 name;
      GetIndString(name, kUserCurveNames, curve);
      curves->AppendMenuItem(name);
    }
    curves->SetValue(3);
  }
  if (auto* registers = dynamic_cast<setui::COrvaTextColumn*>(dialog->FindPaneByID(FOUR_CHAR_CODE("Tpcc")))) {
    registers->SelectCell({2, 1});
  }
  if (auto* owner = dynamic_cast<setui::OrvaEditText*>(dialog->FindPaneByID(FOUR_CHAR_CODE("Eown")))) {
    owner->SetUseStrFilter();
  }
  while (handler.DoDialog() != setui::kAlertOK) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  bool x11 = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--x11") {
      x11 = true;
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: setui-gallery [--out <folder>] [--x11]\n");
      return 2;
    }
  }
  if (x11 && !platform::display::useBackend(platform::display::BackendKind::x11)) {
    std::fprintf(stderr, "no X server: set DISPLAY\n");
    return 1;
  }
  std::filesystem::create_directories(out);
  setui::RegisterFrameworkClasses();
  for (const Plugin& plugin : kPlugins) {
    std::filesystem::path file = std::filesystem::path(SETUI_GALLERY_BUNDLES) / (std::string(plugin.name) + ".bundle") /
                                 "Resources" / (std::string(plugin.name) + ".rsrc");
    SInt16 refNum = platform::resources::openResourceFile(file);
    if (refNum <= 0) {
      std::fprintf(stderr, "cannot open %s\n", file.c_str());
      return 1;
    }
    if (plugin.older) {
      showAlerts<setui::OlderAlerts>(out, x11, plugin.name);
    } else {
      showAlerts<setui::NewerAlerts>(out, x11, plugin.name);
    }
    if (std::string(plugin.name) == "setui_w12") {
      gallery::showToneCurveDialog(out, x11);
      gallery::showEditorDialogs(out, x11);
    }
    if (plugin.older) gallery::showOlderToneCurveWindow(out, x11, plugin.name);
    if (std::string(plugin.name) == "setui_r210" && !x11) {
      gallery::showR210PersonalFunctions(out);
      gallery::showR210ParameterWindows(out);
    }
    if (std::string(plugin.name) == "setui_r220" && !x11) gallery::showR220Windows(out);
    CloseResFile(refNum);
  }
  SInt16 widgets = platform::resources::openResourceFile(SETUI_GALLERY_WIDGETS);
  if (widgets <= 0) {
    std::fprintf(stderr, "cannot open %s\n", SETUI_GALLERY_WIDGETS);
    return 1;
  }
  showWidgets(out, x11);
  gallery::showToneCurves(out, x11);
  CloseResFile(widgets);
  platform::cf::setBundleSearchPath({SETUI_GALLERY_BUNDLES});
  gallery::showMainDialogs(out, x11);
  gallery::showOlderMainWindows(out, x11);
  return 0;
}
