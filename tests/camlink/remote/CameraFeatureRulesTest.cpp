// Camera features decided from the open camera's model name and function map.
#include "remote/CameraFeatureRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/PlatformTesting.h"
#include "remote/CameraInfo.h"
#include "testing/CamlinkTesting.h"
#include "usb/CompactTransport.h"

namespace camlink {
namespace {

// The model description the library interface would answer.
struct DescriptionSource {
  // What readDescription answers: the name to copy in, the status to return, and a record of the
  // last connection asked for and how many reads were made. SetUp resets it before each test.
  std::array<char, 64> name{};
  qlError status = kQLNoErr;
  UInt32 connH = 0;
  int reads = 0;
};
DescriptionSource gSource;

// Records the connection and counts the call before checking the status, so failed reads are
// counted too. On success it copies the whole name field, with or without a zero in it.
qlError readDescription(UInt32 connH, qlModelDescrip* desc) {
  gSource.connH = connH;
  ++gSource.reads;
  if (gSource.status != kQLNoErr) return gSource.status;
  std::memcpy(desc->name, gSource.name.data(), sizeof desc->name);
  return kQLNoErr;
}

class CameraFeatureRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSource = {};
    setModelDescripReader(&readDescription);
  }
  // Resets library and platform state, such as the installed reader and the memory that
  // KilobyteRuleTest allocates, so nothing carries into the next test.
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
  }

  // Zeroes the field, then copies at most 64 characters. A shorter name therefore ends with zeros,
  // and "" leaves the field all zeros.
  static void openModel(const std::string& name) {
    gSource.name.fill(0);
    std::copy_n(name.begin(), std::min(name.size(), gSource.name.size()), gSource.name.begin());
  }
};

// A model name matches only when it is exactly equal, case included. The battery word has to be
// 0x1 in its top four bits: 0x1FFFFFFF keeps the flag, while 0x20000000, 0x90000000 and 0x00000001
// clear it.
TEST_F(CameraFeatureRulesTest, AlwaysConnectNeedsAModelUpTo25AndBatteryKind1) {
  struct Case {
    const char* model;
    UInt32 battery;
    bool keeps;
  };
  const Case cases[] = {
      {"Vorel Quill 100", 0x10000000, true},     // model 1
      {"Vorel Quill 500", 0x1FFFFFFF, true},     // model 19
      {"Vorel Quill 560", 0x10000006, true},     // model 25, the last
      {"Vorel Quill Pro 1", 0x10000000, false},  // model 26
      {"Vorel Quill 500", 0x20000000, false},    // another battery kind
      {"Vorel Quill 500", 0x00000001, false},    // no kind bits
      {"Vorel Quill 500", 0x90000000, false},    // bits above the kind
      {"Vorel Quill 50", 0x10000000, false},     // a prefix of a model's name
      {"Vorel Quill 5000", 0x10000000, false},   // a model's name with more after it
      {"vorel quill 500", 0x10000000, false},    // names compare case-sensitively
      {"", 0x10000000, false},
  };
  for (const Case& c : cases) {
    SetAllwaysConnect(!c.keeps);  // the rule decides from scratch each time
    openModel(c.model);
    SetAllwaysConnectForTimeOut(1, c.battery);
    EXPECT_EQ(bool(GetAllwaysConnect()), c.keeps) << c.model << ", battery " << std::hex << c.battery;
  }
}

// The connection number passed in, 7, is the one the reader is asked for, and the reader is called
// exactly once.
TEST_F(CameraFeatureRulesTest, AlwaysConnectAsksTheModelOfTheGivenConnection) {
  openModel("Vorel Quill 300");
  SetAllwaysConnectForTimeOut(7, 0x10000000);
  EXPECT_EQ(gSource.connH, 7u);
  EXPECT_EQ(gSource.reads, 1);
  EXPECT_TRUE(GetAllwaysConnect());
}

// Both a reader that fails and having no reader installed clear a flag that was set beforehand.
TEST_F(CameraFeatureRulesTest, AModelThatCannotBeReadClearsAlwaysConnect) {
  openModel("Vorel Quill 300");
  gSource.status = kQLNoConnection;
  SetAllwaysConnect(true);
  SetAllwaysConnectForTimeOut(1, 0x10000000);
  EXPECT_FALSE(GetAllwaysConnect());

  setModelDescripReader(nullptr);  // the library interface has not installed its reader
  SetAllwaysConnect(true);
  SetAllwaysConnectForTimeOut(1, 0x10000000);
  EXPECT_FALSE(GetAllwaysConnect());
}

// Sixty-four 'A' bytes with no zero. Neither rule matches, and a name read must stop at the
// field's end.
TEST_F(CameraFeatureRulesTest, AnUnterminatedNameIsReadWithinItsField) {
  gSource.name.fill('A');
  SetAllwaysConnectForTimeOut(1, 0x10000000);
  EXPECT_FALSE(GetAllwaysConnect());
  EXPECT_FALSE(CheckY55());
}

// Only exact names count: a trailing space or the shorter "Y5" does not match. A failed
// description read gives false whatever the name.
TEST_F(CameraFeatureRulesTest, Y55IsModels29To31) {
  const std::pair<const char*, bool> cases[] = {
      {"Vorel Quill Y55", true},      {"Vorel Quill Y55 Sport", true},
      {"Vorel Quill Y55 Zoom", true}, {"Vorel Quill Z1", false},
      {"Vorel Orva R100", false},     {"Vorel Quill Y5", false},
      {"Vorel Quill Y55 ", false},    {"", false},
  };
  for (auto [model, y55] : cases) {
    openModel(model);
    EXPECT_EQ(bool(CheckY55()), y55) << model;
  }
  gSource.status = kQLNotSupported;
  openModel("Vorel Quill Y55");
  EXPECT_FALSE(CheckY55()) << "no model description";
}

// InitAPIMemory provides the buffer that GetCameraInfoBuf returns. Setting the size and item count
// marks the function information as present.
class KilobyteRuleTest : public CameraFeatureRulesTest {
 protected:
  void SetUp() override {
    CameraFeatureRulesTest::SetUp();
    ASSERT_EQ(InitAPIMemory(), 0);
    info_ = GetCameraInfoBuf();
    info_->totalSizeOfThisStructure = sizeof(FUNCTION_INFO);
    info_->supportedFunctions.numOfItems = kFunctionMapCapacity;
  }

  void setEntries(UInt32 entry42, UInt32 entry8) {
    info_->supportedFunctions.functionMap[42] = entry42;
    info_->supportedFunctions.functionMap[8] = entry8;
  }

  FUNCTION_INFO* info_ = nullptr;
};

// Bit 31 must be set in both entries, and entry 8 also needs bit 29: 0xA0000000 and 0xE0005678
// pass, 0x20000000 and 0xC0000000 do not. When true, each size is multiplied by 1024 (2000 →
// 2048000, 3 → 3072). When false, both are left unchanged.
TEST_F(KilobyteRuleTest, SizesInKilobytesNeedEntry42AndBit29OfEntry8) {
  struct Case {
    const char* what;
    UInt32 entry42;
    UInt32 entry8;
    bool kilobytes;
  };
  const Case cases[] = {
      {"both", 0x80000000, 0xA0000000, true},
      {"both, with other bits", 0x80001234, 0xE0005678, true},
      {"entry 42 not supported", 0x00000000, 0xA0000000, false},
      {"entry 8 not supported", 0x80000000, 0x20000000, false},
      {"entry 8 without bit 29", 0x80000000, 0xC0000000, false},
  };
  for (const Case& c : cases) {
    setEntries(c.entry42, c.entry8);
    UInt32 total = 2000;
    UInt32 free = 3;
    EXPECT_EQ(bool(CheckSupportUnitWithKiloByte(&total, &free)), c.kilobytes) << c.what;
    EXPECT_EQ(total, c.kilobytes ? 2048000u : 2000u) << c.what;
    EXPECT_EQ(free, c.kilobytes ? 3072u : 3u) << c.what;
  }
}

// 0x003FFFFF × 1024 = 0xFFFFFC00 still fits in 32 bits. 0x00400000 × 1024 would be 2^32, so it and
// any larger value give 0xFFFFFFFF.
TEST_F(KilobyteRuleTest, SizesOf4GiBAndMoreSaturate) {
  setEntries(0x80000000, 0xA0000000);
  const std::pair<UInt32, UInt32> cases[] = {
      {0, 0},
      {0x003FFFFF, 0xFFFFFC00},
      {0x00400000, 0xFFFFFFFF},
      {0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (auto [kilobytes, bytes] : cases) {
    UInt32 total = kilobytes;
    UInt32 free = kilobytes;
    EXPECT_TRUE(CheckSupportUnitWithKiloByte(&total, &free));
    EXPECT_EQ(total, bytes) << std::hex << kilobytes;
    EXPECT_EQ(free, bytes) << std::hex << kilobytes;
  }
}

// Any of three things means bytes and leaves the sizes alone: a structure size of 0, 42 items
// (index 42 needs at least 43), or freed memory.
TEST_F(KilobyteRuleTest, NoFunctionInformationMeansBytes) {
  setEntries(0x80000000, 0xA0000000);
  info_->totalSizeOfThisStructure = 0;
  UInt32 total = 5;
  UInt32 free = 6;
  EXPECT_FALSE(CheckSupportUnitWithKiloByte(&total, &free));
  info_->totalSizeOfThisStructure = sizeof(FUNCTION_INFO);
  info_->supportedFunctions.numOfItems = 42;  // entry 42 lies past the map's items
  EXPECT_FALSE(CheckSupportUnitWithKiloByte(&total, &free));
  FreeAPIMemory();
  EXPECT_FALSE(CheckSupportUnitWithKiloByte(&total, &free));
  EXPECT_EQ(total, 5u);
  EXPECT_EQ(free, 6u);
}

// A null total is skipped, and the free size is still converted, from 1 to 1024.
TEST_F(KilobyteRuleTest, ANullSizeIsSkipped) {
  setEntries(0x80000000, 0xA0000000);
  UInt32 free = 1;
  EXPECT_TRUE(CheckSupportUnitWithKiloByte(nullptr, &free));
  EXPECT_EQ(free, 1024u);
}

}  // namespace
}  // namespace camlink
