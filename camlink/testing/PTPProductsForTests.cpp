#include "testing/PTPProductsForTests.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Resources.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "tools/CameraCatalogue.h"

namespace camlink {

namespace {

// A file name of its own per call, so that test processes running side by
// side never share one.
std::filesystem::path productListFile() {
  static std::atomic<unsigned> calls{0};
  return std::filesystem::temp_directory_path() /
         ("camlink-ptp-products-" + std::to_string(::getpid()) + "-" + std::to_string(calls++) + ".rsrc");
}

}  // namespace

void readPTPProductListFrom(const std::optional<std::vector<UInt8>>& bytes) {
  std::vector<platform::resources::Resource> resources;
  if (bytes) resources.push_back({kPTPProductListType, kPTPProductListID, "", *bytes});
  const std::vector<UInt8> file = platform::resources::encodeResourceFile(std::move(resources));
  const std::filesystem::path path = productListFile();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

  const SInt16 current = CurResFile();
  const SInt16 refNum = platform::resources::openResourceFile(path);
  std::filesystem::remove(path);  // the Resource Manager has read it whole
  if (refNum <= 0) throw std::runtime_error("the PTP product list's resource file did not open");
  ReadPTPProductList();
  CloseResFile(refNum);
  UseResFile(current);
}

void usePTPProducts(std::initializer_list<SInt16> products) {
  // A big-endian count word, then one word per product.
  std::vector<UInt8> bytes;
  auto appendWord = [&bytes](UInt16 word) {
    bytes.push_back(UInt8(word >> 8));
    bytes.push_back(UInt8(word));
  };
  appendWord(UInt16(products.size()));
  for (SInt16 product : products) appendWord(UInt16(product));
  readPTPProductListFrom(bytes);
}

}  // namespace camlink
