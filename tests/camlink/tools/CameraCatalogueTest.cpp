// The camera catalogue: names by index, product-ID lists, the product-to-name
// map and the model-name search.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PascalText.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "tools/CameraCatalogueData.h"

namespace camlink {
namespace {

using testing::PString;
using testing::text;

// Given for any model index outside 1..80, and matched after skipping one leading character of
// driver entry 44, so it must equal the catalogue's fallback text exactly.
const std::string kDefaultName = "Vorel Camera";

class CameraCatalogueTest : public ::testing::Test {
 protected:
  // InitModelName sets gModelNameCount, 81 per the first test, and the empty PTP list means no
  // product counts as bundle-listed unless a test adds it.
  void SetUp() override {
    InitModelName();
    usePTPProducts({});
  }
  // Zeroing the count undoes InitModelName, so state cannot carry into the test that searches
  // before any InitModelName call.
  void TearDown() override {
    gModelNameCount = 0;
    usePTPProducts({});
  }

  // The returned length is dropped, so an out-of-range index yields the default name rather than a
  // failure.
  static std::string modelName(SInt16 index) {
    Str255 name;
    GetCameraModelName(index, name);
    return text(name);
  }
  // Checks status 0, so call this only with an index of one or more; lower indexes return -1.
  static std::string driverName(SInt16 index) {
    Str255 name;
    EXPECT_EQ(GetCameraDrvrName(index, name), 0);
    return text(name);
  }
  static std::string driverNameOfProduct(SInt16 product) {
    Str255 name;
    EXPECT_EQ(ChangeProductIDToDriverName(product, name), 0);
    return text(name);
  }
};

// 80 model names plus the default entry give 81; the driver-name count of 44 is separate from it.
TEST_F(CameraCatalogueTest, InitModelNameCountsTheEightyModelsAndTheDefault) {
  gModelNameCount = 0;
  InitModelName();
  EXPECT_EQ(gModelNameCount.load(), 81u);
  EXPECT_EQ(GetCameraDrvrNameCount(), 44);
}

// For 1..80 the return value must equal the length byte name[0]; the set catches duplicates, since
// 80 inserts must give 80 members.
TEST_F(CameraCatalogueTest, ModelNamesAreDistinctRealNamesThatAnswerTheirLength) {
  std::set<std::string> names;
  for (SInt16 index = 1; index <= 80; ++index) {
    Str255 name;
    SInt16 length = GetCameraModelName(index, name);
    EXPECT_EQ(length, name[0]) << index;
    EXPECT_GT(length, 0) << index;
    // Model descriptors carry names of at most 31 characters.
    EXPECT_LE(length, 31) << index;
    names.insert(text(name));
  }
  EXPECT_EQ(names.size(), 80u) << "roles are told apart by name";
  EXPECT_EQ(names.count(kDefaultName), 0u);
}

// Both SInt16 extremes are included; the 0xEE prefill shows that only the length byte and 12
// characters, name[0] through name[12], are written.
TEST_F(CameraCatalogueTest, IndexOutsideTheModelsGivesTheDefaultNameAndZero) {
  for (SInt16 index : {0, 81, -1, 32767, -32768}) {
    Str255 name;
    std::fill(std::begin(name), std::end(name), 0xEE);
    EXPECT_EQ(GetCameraModelName(index, name), 0) << index;
    EXPECT_EQ(text(name), kDefaultName) << index;
    EXPECT_EQ(name[13], 0xEE) << "the default name is 13 bytes";
  }
}

// Below one the call fails with -1 and leaves "old" in place; above 44 it gives entry 44, and 43
// differing from 44 shows that entry is distinct.
TEST_F(CameraCatalogueTest, DriverNameIndexBelowOneFailsAndAboveFortyFourGivesTheLast) {
  for (SInt16 index : {0, -1, -32768}) {
    Str255 name = {3, 'o', 'l', 'd'};
    EXPECT_EQ(GetCameraDrvrName(index, name), -1) << index;
    EXPECT_EQ(text(name), "old");
  }
  EXPECT_EQ(driverName(45), driverName(44));
  EXPECT_EQ(driverName(32767), driverName(44));
  EXPECT_NE(driverName(43), driverName(44));
}

// Zero, negative and unmapped products all fall back to entry 44, whose text after its first
// character is the default model name.
TEST_F(CameraCatalogueTest, UnknownProductsGetTheGenericDriverName) {
  for (SInt16 product : {0, -1, 0x0001, 0x3104, 0x7FFF}) {
    EXPECT_EQ(driverNameOfProduct(product), driverName(44)) << product;
  }
  EXPECT_EQ(driverName(44).substr(1), kDefaultName);
}

// The `model == 0` test stops the scan at the first model in 1..kLastAlwaysConnectModel whose name
// equals the listed driver name with its first character removed.
TEST_F(CameraCatalogueTest, ServedCompactCamerasAreNamedAfterModelsThatMayStayConnected) {
  for (SInt16 product : kCompactProductIDs) {
    std::string listed = driverNameOfProduct(product).substr(1);
    int model = 0;
    for (SInt16 index = 1; index <= kLastAlwaysConnectModel && model == 0; ++index) {
      if (modelName(index) == listed) model = index;
    }
    EXPECT_NE(model, 0) << std::hex << product << " lists as " << listed;
  }
  // Quill 330 in particular must map to the model at kNoCancelModel.
  EXPECT_EQ(driverNameOfProduct(kProductIDQuill330).substr(1), modelName(kNoCancelModel));
}

TEST_F(CameraCatalogueTest, PTPModelsHaveDistinctProductsNamedAfterThem) {
  // The fifteen model indexes that have a PTP product ID; every other index must give 0.
  const std::set<SInt16> ptpModels = {55, 56, 57, 58, 59, 62, 63, 64, 67, 68, 69, 77, 78, 79, 80};
  std::set<SInt16> products;
  // Running from -1 to 82 covers one index below and two above the 1..80 model range.
  for (SInt16 index = -1; index <= 82; ++index) {
    SInt16 product = GetCameraProductID_PTP(index);
    if (ptpModels.count(index) == 0) {
      EXPECT_EQ(product, 0) << index;
      continue;
    }
    EXPECT_GT(product, 0) << index;
    products.insert(product);
    EXPECT_EQ(driverNameOfProduct(product).substr(1), modelName(index)) << index;
  }
  // Fifteen inserts giving fifteen members means no two PTP models share a product.
  EXPECT_EQ(products.size(), ptpModels.size());
}

// Compact products are known only under kCompactProductListID; model 69's product joins
// kPTPProductListID only while usePTPProducts holds it, and 2999 never matches either kind.
TEST_F(CameraCatalogueTest, AvailableProductIDKnowsOnlyTheCompactListUntilTheBundleNamesAPTPProduct) {
  SInt16 ptpProduct = GetCameraProductID_PTP(69);
  for (SInt16 product : kCompactProductIDs) {
    EXPECT_TRUE(AvailableProductID(product, kCompactProductListID)) << product;
    EXPECT_FALSE(AvailableProductID(product, kPTPProductListID)) << product;
    EXPECT_FALSE(AvailableProductID(product, 2999)) << product;
  }
  EXPECT_FALSE(AvailableProductID(ptpProduct, kPTPProductListID));
  EXPECT_FALSE(AvailableProductID(ptpProduct, kCompactProductListID));

  usePTPProducts({ptpProduct});
  EXPECT_TRUE(AvailableProductID(ptpProduct, kPTPProductListID));
  EXPECT_FALSE(AvailableProductID(ptpProduct, 2999));
  usePTPProducts({});
  EXPECT_FALSE(AvailableProductID(ptpProduct, kPTPProductListID));
}

// The list resource as a bundle may hold it, whole or cut: only the product
// words that the resource holds whole, and no more than its count, reach the
// list, and each read replaces what the one before put there. Every product
// word here is listed in the resource's bytes, so a product found beyond the
// expected ones was read from outside them.
TEST_F(CameraCatalogueTest, ThePTPListIsWhatTheResourcesWholeEntriesSay) {
  // Planted before every case and listed in none, so each case checks that a read drops what was
  // there before.
  const SInt16 earlier = 0x3500;
  struct Case {
    const char* what;
    std::optional<std::vector<UInt8>> bytes;
    std::set<SInt16> listed;
  };
  // The first two bytes are a big-endian count, then big-endian product words; for example {0xFF,
  // 0xFF, 0x33, 0x37} claims 65535 entries but holds one whole word, so only 0x3337 is listed.
  const Case cases[] = {
      {"no resource", std::nullopt, {}},
      {"empty", std::vector<UInt8>{}, {}},
      {"one byte", std::vector<UInt8>{0x00}, {}},
      {"count alone", std::vector<UInt8>{0x00, 0x02}, {}},
      {"count 0 before words", std::vector<UInt8>{0x00, 0x00, 0x33, 0x37}, {}},
      {"whole", std::vector<UInt8>{0x00, 0x02, 0x33, 0x37, 0x33, 0x38}, {0x3337, 0x3338}},
      {"count larger than the words", std::vector<UInt8>{0x00, 0x03, 0x33, 0x37, 0x33, 0x38}, {0x3337, 0x3338}},
      {"huge count", std::vector<UInt8>{0xFF, 0xFF, 0x33, 0x37}, {0x3337}},
      {"odd length", std::vector<UInt8>{0x00, 0x02, 0x33, 0x37, 0x33}, {0x3337}},
      {"count smaller than the words", std::vector<UInt8>{0x00, 0x01, 0x33, 0x37, 0x33, 0x38}, {0x3337}},
  };
  // 0x0002, 0x0003 and 0xFFFF equal the count words, and 0x3300 is what a lone trailing 0x33
  // followed by a zero byte would form.
  const SInt16 candidates[] = {earlier, 0x3337, 0x3338, 0x3300, 0x0002, 0x0003, SInt16(0xFFFF)};
  for (const Case& c : cases) {
    usePTPProducts({earlier});
    readPTPProductListFrom(c.bytes);
    for (SInt16 product : candidates) {
      EXPECT_EQ(bool(AvailableProductID(product, kPTPProductListID)), c.listed.count(product) == 1)
          << c.what << ": product " << product;
    }
  }
}

// The given name must be a prefix of a model's name, and the first model in index order wins; the
// empty name therefore hits model 1, which writes 0.
TEST_F(CameraCatalogueTest, ChangeModelNameToProductIDTakesTheFirstModelBeginningWithTheName) {
  // A sentinel that tells no match, where the output is left alone, from a match on a model
  // without a PTP product, where 0 is written.
  const SInt16 untouched = -7;
  struct Case {
    std::string name;
    SInt16 product;
  };
  const Case cases[] = {
      {"", 0},  // model 1, which has no PTP product
      {modelName(69), GetCameraProductID_PTP(69)},
      {modelName(80).substr(0, modelName(80).size() - 1), GetCameraProductID_PTP(80)},
      // Model 28 is a prefix of model 69's name: the longer name passes it by.
      {modelName(28), 0},
      {modelName(28) + "0", GetCameraProductID_PTP(69)},
      // No model is as long as these and begins with them.
      {modelName(80) + "X", untouched},
      {modelName(1) + std::string(1, '\0'), untouched},
      {modelName(28) + std::string(1, '\0'), untouched},
      {std::string(255, 'V'), untouched},
  };
  // Without this layout the model 28 cases would test nothing.
  ASSERT_EQ(modelName(69).rfind(modelName(28), 0), 0u) << "the data must keep model 28 a prefix of 69";
  for (const Case& c : cases) {
    SInt16 product = untouched;
    ChangeModelNameToProductID(PString(c.name).bytes, &product);
    EXPECT_EQ(product, c.product) << c.name.substr(0, 20);
  }
}

// With a count of zero no model is scanned, so even the empty name, which otherwise matches model
// 1, leaves -7 in place.
TEST_F(CameraCatalogueTest, ChangeModelNameToProductIDFindsNothingBeforeInitModelName) {
  gModelNameCount = 0;
  SInt16 product = -7;
  ChangeModelNameToProductID(PString("").bytes, &product);
  EXPECT_EQ(product, -7);
}

// XORString reads a Pascal source and writes only its characters, unprefixed, returning their
// count; applied to a scrambled string it gives the plain characters back.
TEST_F(CameraCatalogueTest, XORStringIsItsOwnInverseAndWritesOnlyTheCharacters) {
  PString plain("Vorel Quill 330");
  UInt8 scrambled[256];
  std::fill(std::begin(scrambled), std::end(scrambled), 0xEE);
  // With 15 characters written from scrambled[1], they end at scrambled[15], so scrambled[16] must
  // keep its 0xEE.
  EXPECT_EQ(XORString(plain.bytes, scrambled + 1), 15);
  EXPECT_EQ(scrambled[16], 0xEE);
  // Adding the length byte turns the scrambled characters into a Pascal string that can be fed
  // back in.
  scrambled[0] = 15;
  EXPECT_NE(text(scrambled), "Vorel Quill 330");
  UInt8 back[15];
  XORString(scrambled, back);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 15), "Vorel Quill 330");

  UInt8 untouched = 0xEE;
  // An empty source returns 0 and writes nothing.
  EXPECT_EQ(XORString(PString("").bytes, &untouched), 0);
  EXPECT_EQ(untouched, 0xEE);
}

TEST_F(CameraCatalogueTest, StoredNamesHaveZeroTails) {
  // record[0] is the name length, so begin() + 1 + record[0] is the first byte past the name;
  // every byte from there to the end must be zero.
  auto zeroTail = [](const CatalogueNameRecord& record) {
    return std::all_of(record.begin() + 1 + record[0], record.end(), [](UInt8 b) { return b == 0; });
  };
  EXPECT_TRUE(std::all_of(gModelNameRecords.begin(), gModelNameRecords.end(), zeroTail));
  EXPECT_TRUE(std::all_of(gDriverNameRecords.begin(), gDriverNameRecords.end(), zeroTail));
}

}  // namespace
}  // namespace camlink
