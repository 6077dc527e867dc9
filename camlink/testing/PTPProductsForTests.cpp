/*
 * Turns a test's product IDs into the bytes of a PTP list resource, opens those bytes as a
 * resource file, and has ReadPTPProductList read the list from it as the start-up would.
 */
#include "testing/PTPProductsForTests.h"

#include <stdexcept>

#include "Resources.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "tools/CameraCatalogue.h"

namespace camlink {

void readPTPProductListFrom(const std::optional<std::vector<UInt8>>& bytes) {
  std::vector<platform::resources::Resource> resources;
  if (bytes) resources.push_back({kPTPProductListType, kPTPProductListID, "", *bytes});
  // Saved so that the current resource file can be put back after the test file closes.
  const SInt16 current = CurResFile();
  const SInt16 refNum = platform::resources::openResourcesForTests(std::move(resources));
  if (refNum <= 0) throw std::runtime_error("the PTP product list's resources did not open");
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
  // For {5, 7} the bytes are 00 02 00 05 00 07.
  appendWord(UInt16(products.size()));
  for (SInt16 product : products) appendWord(UInt16(product));
  readPTPProductListFrom(bytes);
}

}  // namespace camlink
