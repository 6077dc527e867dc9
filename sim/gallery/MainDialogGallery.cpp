/*
 * Runs each settings plug-in's DoCameraSettingUI entry over a camera whose answers come from the
 * Sample functions. The answers reach the entry either through a table whose slots drop a leading
 * camera object or through one without it. Headless, ScriptPage scripts each run: it turns the
 * dialog to a page and sub-panel, captures it and presses Return.
 */
#include "MainDialogGallery.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BundleIdentifiers.h"
#include "CoreFoundation/CoreFoundation.h"
#include "DriverTables.h"
#include "LControl.h"
#include "LPageController.h"
#include "LWindow.h"
#include "MacWindows.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "sim/ReflexPersonalFunctions.h"

namespace gallery {
namespace {

using namespace camlink;

// The sample camera: clock 2026-05-01 12:00:00, on external power, two
// cards of which the second is empty.
constexpr UInt32 kSampleClock = 1777636800;

dsERRORCODE SampleModel(dsMODEL_DESCRIPTOR* descriptor) {
  *descriptor = {};
  std::strcpy(descriptor->NameStr, "Vorel Reflex W12");
  return 0;
}

dsERRORCODE SampleRead(UInt32 tag, void* data) {
  const UInt32 words[] = {0, 0, 0, kSampleClock, 0, 0, 0x10000003, 0, 4711};
  switch (tag) {
    case kSettingTagOwnerName:
      std::strcpy(static_cast<char*>(data), "Ada Lovelace");
      return 0;
    case kSettingTagFirmwareVersion:
      std::memcpy(data, "1.0.4\0\0", kDsFirmwareVersionBytes);
      return 0;
    case kSettingTagDateTime:
    case kSettingTagBatteryStatus:
    case kSettingTagBodyID:
      // These tags index words directly, so each must be below its nine entries; the four bytes at
      // that index are the answer.
      std::memcpy(data, &words[tag], 4);
      return 0;
    default:
      // Any other tag is refused with a nonzero code.
      return 7;
  }
}

dsERRORCODE SampleWrite(UInt32, const void*) { return 0; }

dsERRORCODE SampleVolumes(dsVOLUME_DATA* data, UInt16* count) {
  UInt8* out = reinterpret_cast<UInt8*>(data);
  const UInt32 listed = 2;
  const UInt16 head[2] = {1, 1};
  const UInt32 sizes[2][2] = {{1000000, 612000}, {0, 0}};
  // Entries start after the header. Each holds two UInt16 of 1, two UInt32 sizes at offset 4, and
  // a name with its NUL at kDsVolumeEntryFixedBytes, so entry i starts at kDsVolumeDataHeadBytes +
  // i * dsVolumeEntryBytes(2).
  std::size_t at = kDsVolumeDataHeadBytes;
  const char* names[2] = {"A:", "B:"};
  for (int i = 0; i < 2; ++i) {
    std::memcpy(out + at, head, 4);
    std::memcpy(out + at + 4, sizes[i], 8);
    std::memcpy(out + at + kDsVolumeEntryFixedBytes, names[i], 3);
    at += dsVolumeEntryBytes(2);
  }
  // The header's first four bytes give the entry count, two, which is also returned through count.
  std::memcpy(out, &listed, 4);
  *count = listed;
  return 0;
}

dsERRORCODE SampleIdle(UInt32) { return 0; }

// The personal functions: the emulated camera's factory settings with a few
// functions set, so that the page shows boxes on, off and mixed.
std::vector<UInt8>& SamplePersonalFunctions() {
  // Built on first use and kept, so the size slot and the read slot see the same bytes.
  static std::vector<UInt8> block = [] {
    std::vector<sim::reflex::PersonalFunctionItem> items = sim::reflex::defaultPersonalFunctions();
    for (UInt16 n : {1, 4, 20, 25}) items[n].onOff = items[n].setting = 1;
    items[1].values = {0xE0};
    items[6].setting = 1;
    return sim::reflex::personalFunctionBlock(items);
  }();
  return block;
}
dsERRORCODE SamplePFnSize(UInt32* size) {
  *size = static_cast<UInt32>(SamplePersonalFunctions().size());
  return 0;
}
dsERRORCODE SamplePFnGet(UInt32 size, void* block) {
  // A caller must ask the size first: any other size is refused with a nonzero code and nothing is
  // copied.
  if (size != SamplePersonalFunctions().size()) return 7;
  std::memcpy(block, SamplePersonalFunctions().data(), size);
  return 0;
}
dsERRORCODE SamplePFnSet(UInt32, void*) { return 0; }

constexpr SInt32 kPersonalFunctionSubPanels = 6;

// setui_w12's slots take the camera object first.
template <auto Sample>
struct WithObject;
// Deduces the sample's argument types from its function pointer; Call takes and ignores the camera
// object and forwards the rest, so only functions returning dsERRORCODE fit.
template <typename... Args, dsERRORCODE (*Sample)(Args...)>
struct WithObject<Sample> {
  static dsERRORCODE Call(dsCamObj, Args... args) { return Sample(args...); }
};

void* EntryOf(const char* identifier) {
  // The lookup finds only a bundle already known through the bundle search path; the name string
  // is created here and so is released here.
  CFStringRef name = CFStringCreateWithCString(nullptr, identifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(name);
  CFRelease(name);
  return bundle ? CFBundleGetFunctionPointerForName(bundle, CFSTR("DoCameraSettingUI")) : nullptr;
}

// Headless: shows `page` (a dialog without pages: itself) and on the
// personal-function page its sub-panel `subPanel`, writes the picture once
// it is drawn, then OK.
void ScriptPage(const std::filesystem::path& file, SInt32 page, SInt32 subPanel) {
  // The step counter lives on the heap so that every copy of the poll shares it: 0 turns the page,
  // 1 captures, and 2 does nothing more.
  auto step = std::make_shared<int>(0);
  platform::events::setInputSource([step, file, page, subPanel] {
    LWindow* window = LWindow::FetchWindowObject(FrontWindow());
    // Polls wait until the front window is a PowerPlant window; changing the page and sub-panel
    // here and then returning lets them be drawn before the next poll captures them.
    if (*step == 0 && window) {
      if (auto* pages = dynamic_cast<LPageController*>(window->FindPaneByID(FOUR_CHAR_CODE("PCTL")))) {
        pages->SetValue(page);
      }
      if (auto* subPanels = dynamic_cast<LControl*>(window->FindPaneByID(FOUR_CHAR_CODE("PPop")))) {
        subPanels->SetValue(subPanel);
      }
      *step = 1;
      return;
    }
    if (*step != 1) return;
    *step = 2;
    if (!platform::display::writeWindowPng(FrontWindow(), file))
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::printf("%s\n", file.c_str());
    platform::events::pressKey(13, 0x24);
  });
}

}  // namespace

void showMainDialogs(const std::filesystem::path& out, bool x11) {
  static dsbaseAPI base{};
  base.getModelDescrip = WithObject<SampleModel>::Call;
  base.readSetting = WithObject<SampleRead>::Call;
  base.writeSetting = WithObject<SampleWrite>::Call;
  base.getVols = WithObject<SampleVolumes>::Call;
  base.cameraIdle = WithObject<SampleIdle>::Call;
  base.getPersonalFunctionExSize = WithObject<SamplePFnSize>::Call;
  base.getPersonalFunctionEx = WithObject<SamplePFnGet>::Call;
  base.setPersonalFunctionEx = WithObject<SamplePFnSet>::Call;
  static dsEXPBASEAPI_FUNCTBL exp{};
  exp.getModelDescrip = SampleModel;
  exp.readSetting = SampleRead;
  exp.writeSetting = SampleWrite;
  exp.getVols = SampleVolumes;
  exp.cameraIdle = SampleIdle;
  exp.getPersonalFunctionExSize = SamplePFnSize;
  exp.getPersonalFunctionEx = SamplePFnGet;
  exp.setPersonalFunctionEx = SamplePFnSet;

  struct Plugin {
    const char* name;
    const char* identifier;
    bool expTable;
    SInt32 pages;
  };
  const Plugin plugins[] = {{"setui_w12", kSetuiW12BundleIdentifier, false, 3},
                            {"setui_r230", kSetuiR230BundleIdentifier, true, 3},
                            {"setui_r250", kSetuiR250BundleIdentifier, false, 1}};
  for (const Plugin& plugin : plugins) {
    void* entry = EntryOf(plugin.identifier);
    if (!entry) {
      std::fprintf(stderr, "no %s\n", plugin.name);
      continue;
    }
    // Page 2 of a three-page plug-in gives six pictures, e.g. setui_w12-main-2, then
    // setui_w12-main-2-2 up to setui_w12-main-2-6; setui_r250, with one page, gives only
    // setui_r250-main-1.
    for (SInt32 page = 1; page <= (x11 ? 1 : plugin.pages); ++page) {
      // Page 2 once per sub-panel.
      const SInt32 subPanels = page == 2 ? kPersonalFunctionSubPanels : 1;
      for (SInt32 subPanel = 1; subPanel <= subPanels; ++subPanel) {
        std::string name = std::string(plugin.name) + "-main-" + std::to_string(page);
        if (subPanel > 1) name += "-" + std::to_string(subPanel);
        // The script is installed before the entry is called and cleared after it returns, so each
        // run gets its own step counter and file.
        if (!x11) ScriptPage(out / (name + ".png"), page, subPanel);
        if (plugin.expTable) {
          // setui_r230 takes the table without camera objects; the others take the wrapped table,
          // passed as both arguments.
          reinterpret_cast<DoCameraSettingUIExpProc>(entry)(&exp);
        } else {
          reinterpret_cast<DoCameraSettingUIBaseProc>(entry)(&base, &base);
        }
        if (!x11) platform::events::setInputSource({});
      }
    }
  }
}

}  // namespace gallery
