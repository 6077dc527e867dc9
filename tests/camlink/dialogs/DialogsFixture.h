// The camera dialogs' services against camlink's own resources, read from its
// built bundle, and a scratch home root for the special folders. Tests that
// need other resources put a resource file of their own on top of the chain.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Files.h"
#include "Folders.h"
#include "MacTypes.h"
#include "Resources.h"
#include "platform/BundlePaths.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FilesReset.h"
#include "platform/files/FolderRoot.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/resources/StringList.h"
#include "testing/CamlinkTesting.h"
#include "tools/LibraryRuntime.h"

namespace camlink::testing {

inline platform::resources::Resource stringList(SInt16 id, const std::vector<std::string>& items) {
  return {FOUR_CHAR_CODE("STR#"), id, "", platform::resources::encodeStringList(items)};
}

inline platform::resources::Resource creatorResource(SInt16 id, std::vector<UInt8> bytes) {
  return {FOUR_CHAR_CODE("CRTR"), id, "", std::move(bytes)};
}

// The dialog in front.
inline DialogRef front() { return GetDialogFromWindow(FrontWindow()); }

class DialogsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::files::resetForTests();
    char pattern[] = "/tmp/camlink-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    platform::files::setFolderRootForTests(root_.string());
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  }

  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  // camlink's resource map, as a library call opens it.
  void openCamlinkResources() { ASSERT_EQ(OpenSLibResource(), noErr); }

  // A resource file of the test's own, current and searched first.
  void useResources(const std::vector<platform::resources::Resource>& resources) {
    auto bytes = platform::resources::encodeResourceFile(resources);
    std::filesystem::path path = root_ / ("resources-" + std::to_string(++resourceFiles_) + ".rsrc");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_GT(platform::resources::openResourceFile(path), 0);
  }

  // The Finder information of the file `name` in a special folder.
  OSErr finderInfo(OSType folderType, const std::string& name, FInfo& info) {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    if (OSErr err = FindFolder(kOnSystemDisk, folderType, kDontCreateFolder, &vRefNum, &dirID)) return err;
    Str255 pascalName;
    platform::setPascal(pascalName, name);
    FSSpec spec{};
    if (OSErr err = FSMakeFSSpec(vRefNum, dirID, pascalName, &spec)) return err;
    return FSpGetFInfo(&spec, &info);
  }

  std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path root_;
  int resourceFiles_ = 0;
};

}  // namespace camlink::testing
