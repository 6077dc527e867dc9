// The gallery: every dialog and alert of camlink's resource file, opened with
// sample data. Headless (the default), each is written as a PNG file and
// answered with Return; with --x11 a person sees each in an X window and
// answers it with the mouse or keyboard.
//
//   camlink-gallery [--resources <camlink.rsrc>] [--out <folder>] [--x11]
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "GalleryShot.h"
#include "OSUtils.h"
#include "Resources.h"
#include "caminfo/CameraInfoWindow.h"
#include "caminfo/CameraParamDialog.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/SmallDialogs.h"
#include "dialogs/PortSelection.h"
#include "platform/BundlePaths.h"
#include "platform/PascalString.h"
#include "platform/display/Display.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "usb/USBRuntime.h"

namespace {

namespace display = platform::display;

struct Options {
  std::filesystem::path resources = CAMLINK_GALLERY_RESOURCES;
  std::filesystem::path out = ".";
  bool x11 = false;
};

std::vector<SInt16> idsOf(ResType type) {
  std::vector<SInt16> ids;
  for (SInt16 i = 1; i <= Count1Resources(type); ++i) {
    SInt16 id = 0;
    ResType found = 0;
    Str255 name;
    GetResInfo(Get1IndResource(type, i), &id, &found, name);
    ids.push_back(id);
  }
  return ids;
}

void showTextAlerts(const Options& options) {
  struct Sample {
    const char* name;
    void (*show)(SInt16, SInt16);
    SInt16 item;
  } samples[] = {
      {"alert-20101-stop", camlink::QLStopAlert, 3},
      {"alert-20101-caution", camlink::QLCautionAlert, 1},
      {"alert-20101-note", camlink::QLNoteAlert, 4},
  };
  for (const Sample& s : samples) {
    gallery::Shot shot(options.out, options.x11, s.name);
    s.show(camlink::GetStrID16600(), s.item);
  }
}

void showOtherAlert(const Options& options, SInt16 id) {
  Str255 sample;
  platform::setPascal(sample, "Sample text of the alert");
  ParamText(sample, nullptr, nullptr, nullptr);
  gallery::Shot shot(options.out, options.x11, "alert-" + std::to_string(id));
  Alert(id, nullptr);
}

void showDialog(const Options& options, SInt16 id) {
  camlink::ClassicDialog frame = camlink::OpenClassicDialog(id);
  if (!frame.dialog) return;
  gallery::Shot shot(options.out, options.x11, "dialog-" + std::to_string(id));
  DialogItemIndex item = 0;
  do {
    ModalDialog(nullptr, &item);
  } while (item != 1 && item != 2);
  camlink::CloseClassicDialog(frame);
}

// The format progress has no button: it stands while the camera formats, so
// it is taken (or, on X11, left up three seconds) and then taken down.
void showFormatProgress(const Options& options) {
  camlink::NewFormatProgress();
  if (options.x11) {
    Delay(180, nullptr);
  } else {
    std::filesystem::path file = options.out / ("dialog-" + std::to_string(camlink::GetAlertID16600()) + ".png");
    if (!display::writeWindowPng(FrontWindow(), file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::printf("%s\n", file.c_str());
  }
  camlink::FreeFormatProgress();
}

// The compact camera's information window, with an emulated camera of two
// card slots behind it; answered (headless) with Return, its OK button.
void showCameraInfoWindow(const Options& options) {
  // The window's nib is found through camlink's bundle, beside its resources.
  platform::cf::setBundleSearchPath({options.resources.parent_path().parent_path().parent_path()});
  sim::compact::CameraModel model =
      sim::compact::catalogueModel(camlink::kMakerVendorID, UInt16(camlink::kProductIDQuill500), "Vorel Quill 500");
  model.slotDrives = {"A:", "B:"};
  auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(model);
  sim::compact::MemoryCard first("A:\\", 256 << 20);
  first.addFolder("DCIM\\100QUILL");
  first.addFile("DCIM\\100QUILL\\IMG_0001.JPG", std::vector<std::uint8_t>(41 << 20, 1));
  camera->camera().insertCard(first);
  camera->camera().insertCard(sim::compact::MemoryCard("B:\\", 1024u << 20));
  sim::compact::CameraSettings settings = camera->camera().settings();
  settings.ownerName = "Ada Lovelace";
  camera->camera().setSettings(settings);
  if (camlink::Create_X() != noErr || camlink::InitAPI() != 0 || camlink::InitialTools() != 0) return;
  camlink::InstallCompactCommandHandlers();
  platform::usb::VirtualBus::instance().plug(camera);
  camlink::SetCurSelectPort_X(camlink::kPortKindCompactUSB, camlink::kProductIDQuill500, 0, nullptr);
  if (camlink::OpenRemoteAPI_X(camlink::kProductIDQuill500) == 0) {
    gallery::Shot shot(options.out, options.x11, "window-camera-information");
    camlink::DoCameraInfoWindowFromNib();
  }
  camlink::CloseRemoteAPI_X();
  camlink::ClearTools();
  camlink::FreeAPI();
  camlink::Terminate_X();
  platform::usb::VirtualBus::instance().unplugAll();
}

// The development-parameter dialog with sets 1 and 3 registered in a camera
// (no camera is open, so nothing is read or written). Its idle work asks the
// driver-list procedure the library's start-up registers; here one that
// reports nothing.
void showParamDialog(const Options& options) {
  camlink::InitDriverNotification(0, camlink::CreateCBPointer([](void*) -> void* { return nullptr; }), 0);
  std::array<camlink::ShotParam, 3> sets{};
  sets[0] = {1, 1, {1, 3, 2, 4}, 0, 0};
  sets[2] = {3, 1, {1, 1, 5, 2}, 0, 0};
  gallery::Shot shot(options.out, options.x11, "dialog-" + std::to_string(camlink::GetAlertID17102()));
  camlink::RunCameraParamDialog(sets);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--x11") {
      options.x11 = true;
    } else if ((arg == "--resources" || arg == "--out") && i + 1 < argc) {
      (arg == "--out" ? options.out : options.resources) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: camlink-gallery [--resources <file.rsrc>] [--out <folder>] [--x11]\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  if (options.x11 && !display::useBackend(display::BackendKind::x11)) {
    std::fprintf(stderr, "no X server: set DISPLAY\n");
    return 1;
  }
  std::filesystem::create_directories(options.out);
  if (platform::resources::openResourceFile(options.resources) <= 0) {
    std::fprintf(stderr, "cannot open %s\n", options.resources.c_str());
    return 1;
  }
  for (SInt16 id : idsOf(FOUR_CHAR_CODE("ALRT"))) {
    if (id == camlink::GetAlertID16500()) {
      showTextAlerts(options);
    } else {
      showOtherAlert(options, id);
    }
  }
  for (SInt16 id : idsOf(FOUR_CHAR_CODE("DLOG"))) {
    if (id == camlink::GetAlertID16600()) {
      showFormatProgress(options);
    } else if (id == camlink::GetAlertID17102()) {
      showParamDialog(options);
    } else {
      showDialog(options, id);
    }
  }
  showCameraInfoWindow(options);
  return 0;
}
