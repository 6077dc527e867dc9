// The filter of the plug-ins' open dialogs: which items it hides.
#include <gtest/gtest.h>

#include "AppleEvents.h"
#include "Navigation.h"
#include "platform/PascalString.h"
#include "setui/common/PluginOpenDialog.h"

namespace setuitest {
namespace {

// Each case builds an item descriptor and Navigation info, then compares ShowsInOpenDialog's
// answer with the expected one.
TEST(PluginOpenDialogTest, FilesShowByTypeOrExtension) {
  struct Case {
    const char* name;
    bool folder;
    OSType type;
    NavFilterModes mode;
    bool fss;
    bool shown;
  };
  constexpr OSType kTcd = FOUR_CHAR_CODE(".TCD");
  constexpr OSType kText = FOUR_CHAR_CODE("TEXT");
  // "curve" shows through its type alone, and "curve.TcD" shows because the extension is compared
  // ignoring case. "curve.tcd.txt", "tcd" and "curve.tc" stay hidden. The location pop-up mode and
  // a descriptor that is not typeFSS both show "curve.txt".
  const Case cases[] = {
      {"curve.tcd", false, kText, kNavFilteringBrowserList, true, true},
      {"curve.TcD", false, kText, kNavFilteringFavorites, true, true},
      {"curve", false, kTcd, kNavFilteringRecents, true, true},
      {"curve.tcd.txt", false, kText, kNavFilteringBrowserList, true, false},
      {"tcd", false, kText, kNavFilteringBrowserList, true, false},
      {"curve.tc", false, kText, kNavFilteringBrowserList, true, false},
      {"folder", true, 0, kNavFilteringBrowserList, true, true},
      {"curve.txt", false, kText, kNavFilteringLocationPopup, true, true},
      {"curve.txt", false, kText, kNavFilteringBrowserList, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSSpec spec{};
    // The FSSpec's Pascal-string name is where the filter looks for the extension.
    platform::setPascal(spec.name, c.name);
    AEDesc item{typeNull, nullptr};
    if (c.fss) {
      ASSERT_EQ(AECreateDesc(typeFSS, &spec, sizeof spec, &item), noErr);
    } else {
      // This descriptor is not typeFSS and is built from the name's first 4 bytes, so it carries
      // no file name.
      ASSERT_EQ(AECreateDesc(typeProcessSerialNumber, c.name, 4, &item), noErr);
    }
    NavFileOrFolderInfo info{};
    info.isFolder = c.folder;
    info.fileAndFolder.fileInfo.finderInfo.fdType = c.type;
    EXPECT_EQ(setui::ShowsInOpenDialog(&item, &info, c.mode, kTcd, "tcd"), c.shown);
    // Each case's descriptor is disposed of before the next case builds its own.
    AEDisposeDesc(&item);
  }
}

}  // namespace
}  // namespace setuitest
