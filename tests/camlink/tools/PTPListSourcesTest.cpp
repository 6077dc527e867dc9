// Where the start-up's PTP list comes from: camlink's bundle as built holds
// the empty list, and a host application's own resource file, below the
// library's map in the resource chain, names the cameras it drives with PTP.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MacMemory.h"
#include "Resources.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "testing/CamlinkTesting.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"

namespace camlink {
namespace {

constexpr SInt16 kEarlierProduct = 0x3500;  // put on the list by an earlier read
constexpr SInt16 kEmulatedPtpProduct = 0x3337;

// Every product ID that the PTP list holds.
std::set<SInt16> listedPTPProducts() {
  std::set<SInt16> listed;
  for (int product = -32768; product <= 32767; ++product) {
    if (AvailableProductID(SInt16(product), kPTPProductListID)) listed.insert(SInt16(product));
  }
  return listed;
}

class PTPListSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("ptp-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
    usePTPProducts({kEarlierProduct});
  }
  void TearDown() override {
    usePTPProducts({});
    camlink::resetForTests();
    platform::resetForTests();
    std::filesystem::remove_all(folder_);
  }

  // Opens a host's resource file holding `list` as 'PID#' 3001 (none for
  // nullopt); it becomes the current file.
  SInt16 openHostFile(const std::optional<std::vector<UInt8>>& list) {
    std::vector<platform::resources::Resource> resources;
    if (list) resources.push_back({kPTPProductListType, kPTPProductListID, "", *list});
    auto bytes = platform::resources::encodeResourceFile(resources);
    std::ofstream(folder_ / "host.rsrc", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return platform::resources::openResourceFile(folder_ / "host.rsrc");
  }

  std::filesystem::path folder_;
};

TEST_F(PTPListSourcesTest, TheBuiltBundleHoldsTheEmptyListAndDrivesNoCameraWithPTP) {
  ASSERT_EQ(OpenSLibResource(), noErr);
  Handle list = Get1Resource(kPTPProductListType, kPTPProductListID);
  ASSERT_NE(list, nullptr) << "the bundle carries the list";
  const auto* bytes = reinterpret_cast<const UInt8*>(*list);
  EXPECT_EQ(std::vector<UInt8>(bytes, bytes + GetHandleSize(list)), (std::vector<UInt8>{0, 0}))
      << "a count of 0 and no product";
  ReleaseResource(list);
  // Read as the start-up reads it, with only the library's map open.
  ReadPTPProductList();
  CloseSLibResource();
  EXPECT_EQ(listedPTPProducts(), std::set<SInt16>{});
}

// The host's resource file, open before the library is called, is searched
// before the bundle's own list; a host without the resource leaves the
// bundle's empty list.
TEST_F(PTPListSourcesTest, AHostsOwnResourceFileNamesItsPTPCameras) {
  struct Case {
    const char* what;
    std::optional<std::vector<UInt8>> hostList;
    std::set<SInt16> listed;
  };
  const Case cases[] = {
      {"no list in the host's file", std::nullopt, {}},
      {"the host names one camera", std::vector<UInt8>{0x00, 0x01, 0x33, 0x37}, {kEmulatedPtpProduct}},
      {"the host's list is empty", std::vector<UInt8>{0x00, 0x00}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    usePTPProducts({kEarlierProduct});
    SInt16 host = openHostFile(c.hostList);
    ASSERT_GT(host, 0);
    ASSERT_EQ(OpenSLibResource(), noErr);
    ReadPTPProductList();
    CloseSLibResource();
    EXPECT_EQ(CurResFile(), host);
    CloseResFile(host);
    EXPECT_EQ(listedPTPProducts(), c.listed);
  }
}

}  // namespace
}  // namespace camlink
