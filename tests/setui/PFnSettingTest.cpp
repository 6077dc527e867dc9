// The newer plug-ins' personal-function data object: the block read and
// written whole through the driver, the driver's failures, and the
// personal-function files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PFnTestBlocks.h"
#include "platform/PascalString.h"
#include "platform/PlatformTesting.h"
#include "platform/files/DiskSpace.h"
#include "setui/newer/PFnSetting.h"

namespace setuitest {
namespace {

using setui::PFnDriver;
using setui::PFnModel;
using setui::PFnSetting;
using setui::PFnUITable;

// A driver holding one block, with statuses to answer instead.
struct FakeDriver {
  // The driver starts from the emulated camera's factory block; tests edit, shrink or replace it
  // to make faulty camera data.
  std::vector<UInt8> block = sim::reflex::personalFunctionBlock(sim::reflex::defaultPersonalFunctions());
  // The size query fills in the size before it answers its status, while a read or write with a
  // nonzero status answers it before touching the block or the buffer.
  UInt32 sizeStatus = 0, getStatus = 0, setStatus = 0;
  // A nonzero value is reported in place of the block's length, for example 100, which is too
  // small for 32 items.
  UInt32 reportedSize = 0;  // 0: the block's own
  // These count read and write calls even when they fail, so a test can show that no write reached
  // the camera.
  int gets = 0, sets = 0;

  // Each lambda captures this, so the driver returned here must not outlive its FakeDriver; every
  // test keeps both in one scope.
  PFnDriver Driver() {
    return {
        [this](UInt32* size) {
          *size = reportedSize ? reportedSize : static_cast<UInt32>(block.size());
          return sizeStatus;
        },
        [this](UInt32 size, void* out) {
          ++gets;
          if (getStatus) return getStatus;
          // The copy is capped at the block's length, so a larger requested size leaves the rest
          // of out untouched.
          std::memcpy(out, block.data(), std::min<std::size_t>(size, block.size()));
          return 0u;
        },
        [this](UInt32 size, void* in) {
          ++sets;
          if (setStatus) return setStatus;
          // A write replaces the whole block with exactly size bytes, so tests can compare
          // driver.block byte for byte with an expected block.
          block.assign(static_cast<UInt8*>(in), static_cast<UInt8*>(in) + size);
          return 0u;
        },
    };
  }
};

// Each test gets its own temporary folder, and the folder is removed with everything in it when
// the fixture is destroyed.
class PFnSettingTest : public ::testing::Test {
 protected:
  PFnSettingTest() {
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array; root_ takes a
    // copy before the array goes out of scope.
    char pattern[] = "/tmp/pfn-files-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  ~PFnSettingTest() override {
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  // SpecOf builds a colon path from the parts of root_/name, with the leading slash dropped by
  // relative_path. For example, /tmp/pfn-files-abc/mine.pfd becomes ":tmp:pfn-files-abc:mine.pfd",
  // resolved from volume 0 and the root directory ID.
  FSSpec SpecOf(const std::string& name) {
    std::string partial;
    for (const auto& part : (root_ / name).relative_path()) partial.append(1, ':').append(part.string());
    Str255 pascal;
    platform::setPascal(pascal, partial);
    FSSpec spec{};
    FSMakeFSSpec(0, fsRtDirID, pascal, &spec);
    return spec;
  }
  std::vector<UInt8> FileBytes(const std::string& name) {
    // A missing file fails to open and yields an empty vector.
    std::ifstream in(root_ / name, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), {});
  }
  void PutFile(const std::string& name, const std::vector<UInt8>& bytes) {
    // The temporary stream truncates any older file and is closed at the end of the statement, so
    // the bytes are on disk before the next read.
    std::ofstream(root_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::filesystem::path root_;
};

TEST_F(PFnSettingTest, ReadsChangesAndWritesTheCamerasBlock) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  // Function 20's factory value is 10.
  EXPECT_EQ(table[20].values[0], 10);
  table[20].values[0] = 42;
  table[20].state = 1;
  ASSERT_EQ(setting.SetPersonalFunction(table), 0u);
  // Setting state to 1 is expected to come out as both the on/off and setting words set to 1, and
  // the new value 42 replaces the factory value.
  PFnBlock expected = MakePFnBlock(FactoryWith(20, {42}, 1, 1));
  EXPECT_EQ(driver.block, expected.bytes);
}

struct FailureCase {
  const char* what;
  UInt32 sizeStatus, getStatus, setStatus;
  UInt32 reportedSize;
  UInt32 getResult, setResult;
};

TEST_F(PFnSettingTest, DriverFailuresAreAnsweredAsTheyCame) {
  const UInt32 kOutside = setui::kPFnInvalidCameraData;
  // Each status is distinct, so the answer shows which call it came from. A failed size query
  // fails the write too, since the write also asks for the size. After a failed read, the write
  // answers kPFnInvalidCameraData rather than a driver status.
  const FailureCase cases[] = {
      {"the size query fails", 0x31, 0, 0, 0, 0x31, 0x31},
      {"the read fails", 0, 0x32, 0, 0, 0x32, kOutside},
      {"the write fails", 0, 0, 0x33, 0, 0, 0x33},
      {"a size too small for 32 items", 0, 0, 0, 100, kOutside, kOutside},
      {"a size no block can have", 0, 0, 0, 0x7FFFFFFF, kOutside, kOutside},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDriver driver;
    driver.sizeStatus = c.sizeStatus, driver.getStatus = c.getStatus, driver.setStatus = c.setStatus;
    driver.reportedSize = c.reportedSize;
    PFnSetting setting(driver.Driver(), PFnModel::kW12);
    PFnUITable table{};
    table[20].values[0] = 0xBEEF;
    EXPECT_EQ(setting.GetPersonalFunction(table), c.getResult);
    // On any failed read the sentinel must survive, so the table is left as it was.
    if (c.getResult != 0) {
      EXPECT_EQ(table[20].values[0], 0xBEEF);
    }
    EXPECT_EQ(setting.SetPersonalFunction(table), c.setResult);
  }
}

TEST_F(PFnSettingTest, MissingSlotsAnswerSeven) {
  camlink::dsEXPBASEAPI_FUNCTBL exp{};
  camlink::dsbaseAPI base{};
  // Both a zeroed extended table and a zeroed base table with a null second table leave the needed
  // driver slots empty.
  for (PFnDriver driver :
       {PFnDriver::Of(setui::DriverSlots(&exp)), PFnDriver::Of(setui::DriverSlots(&base, nullptr))}) {
    PFnSetting setting(driver, PFnModel::kR230);
    PFnUITable table{};
    EXPECT_EQ(setting.GetPersonalFunction(table), 7u);
    EXPECT_EQ(setting.SetPersonalFunction(table), 7u);
  }
}

// A UI value outside the rules: setui_w12 sends nothing, setui_r230 reports
// it and sends the fallback.
TEST_F(PFnSettingTest, InvalidUIValuesPerPlugin) {
  // Function 8 with value 9 lies outside the rules. setui_w12 refuses the whole write with
  // kPFnInvalidCameraData and never calls the driver. setui_r230 reports once through the callback
  // and sends its fallback.
  for (PFnModel model : {PFnModel::kW12, PFnModel::kR230}) {
    FakeDriver driver;
    int reports = 0;
    PFnSetting setting(driver.Driver(), model, [&] { ++reports; });
    PFnUITable table{};
    ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
    table[8].values[0] = 9;
    bool w12 = model == PFnModel::kW12;
    EXPECT_EQ(setting.SetPersonalFunction(table), w12 ? setui::kPFnInvalidCameraData : 0u);
    EXPECT_EQ(driver.sets, w12 ? 0 : 1);
    EXPECT_EQ(reports, w12 ? 0 : 1);
    if (!w12) {
      // The fallback sent for function 8 is 3, with every other item at its factory values.
      EXPECT_EQ(driver.block, MakePFnBlock(FactoryWith(8, {3})).bytes);
    }
  }
}

// A camera block whose items do not lie within it is the camera's fault.
TEST_F(PFnSettingTest, ACameraBlockRunningPastItsSizeIsRefused) {
  FakeDriver driver;
  // Dropping the last byte leaves the final item running one byte past the block, which refuses
  // both the read and the write.
  driver.block.resize(driver.block.size() - 1);
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  EXPECT_EQ(setting.GetPersonalFunction(table), setui::kPFnInvalidCameraData);
  EXPECT_EQ(setting.SetPersonalFunction(table), setui::kPFnInvalidCameraData);
  EXPECT_EQ(driver.sets, 0);
}

TEST_F(PFnSettingTest, AFileKeepsTheUIBigEndianAndReadsBack) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  // State 2 is written together with the checked box.
  table[1].values[1] = 1;  // box 2 checked: bit 0x20 clear
  table[1].state = 2;
  FSSpec file = SpecOf("mine.pfd");
  ASSERT_EQ(setting.WritePFDFile(file, table), 0u);
  std::vector<UInt8> bytes = FileBytes("mine.pfd");
  // The file is an 8-byte header followed by a block of the camera's size.
  ASSERT_EQ(bytes.size(), 8 + driver.block.size());
  // The header holds two big-endian 32-bit words, 3 and 3 (setui_w12's own pair), and then the
  // block's item count 32 as a big-endian u16.
  const std::vector<UInt8> head = {0, 0, 0, 3, 0, 0, 0, 3, 0, 32};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // Item 1 starts after item 0 (16 bytes): length, reserved, number, on/off, setting, count, type, value.
  const std::vector<UInt8> item1 = {0, 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 4, 0, 0xD4};
  // Item 1 starts after the 8-byte header, the 2-byte count and item 0's 16 bytes.
  EXPECT_TRUE(std::equal(item1.begin(), item1.end(), bytes.begin() + 8 + 2 + 16));

  PFnUITable loaded{};
  ASSERT_EQ(setting.ReadPFDFile(file, loaded), 0u);
  EXPECT_EQ(loaded[1].state, 2);
  EXPECT_EQ(std::vector<UInt16>(loaded[1].values, loaded[1].values + 5), (std::vector<UInt16>{0, 1, 0, 0, 0}));
  // Function 20 was never changed, so it reads back as the factory 10.
  EXPECT_EQ(loaded[20].values[0], 10);
  // The next write to the camera sends what the file held.
  ASSERT_EQ(setting.SetPersonalFunction(loaded), 0u);
  // The camera block is in host order again, and item 1's first value is the 0xD4 the file held.
  EXPECT_EQ(ItemValue(driver.block, MakePFnBlock(sim::reflex::defaultPersonalFunctions()).layout, 1, 0), 0xD4);
}

// Values of other widths turn by their value type: 8-bit values stay, 32-bit
// values turn whole.
TEST_F(PFnSettingTest, FileValuesTurnByTheirWidth) {
  auto items = sim::reflex::defaultPersonalFunctions();
  items[29].valueType = 2;
  items[29].values = {0x0201};
  items[30].valueType = 6;
  // The expected bytes assume a little-endian host. The 8-bit-typed 0x0201 lies as 01 02 and is
  // left unswapped, while the 32-bit 0x02010403 turns whole into 02 01 04 03.
  items[30].values = {0x0403, 0x0201};  // the u32 0x02010403 in host order
  PFnBlock block = MakePFnBlock(items);
  std::vector<UInt8> big(block.bytes.size());
  setui::ConvertPFnBlockOrder(block.bytes, big, block.layout, setui::PFnOrder::kHostToBigEndian,
                              setui::PFnValueWidths::kByType);
  const std::size_t v29 = block.layout[29].offset + setui::kPFnItemHeadBytes;
  const std::size_t v30 = block.layout[30].offset + setui::kPFnItemHeadBytes;
  EXPECT_EQ(std::vector<UInt8>(big.begin() + v29, big.begin() + v29 + 2), (std::vector<UInt8>{0x01, 0x02}));
  EXPECT_EQ(std::vector<UInt8>(big.begin() + v30, big.begin() + v30 + 4), (std::vector<UInt8>{2, 1, 4, 3}));
  std::vector<UInt8> back(big.size());
  // The big-endian block is walked in its own order to get the layout for the way back, and the
  // round trip must give the original bytes exactly.
  auto layout = setui::WalkPFnItems(big, std::endian::big);
  ASSERT_TRUE(layout.has_value());
  setui::ConvertPFnBlockOrder(big, back, *layout, setui::PFnOrder::kBigEndianToHost, setui::PFnValueWidths::kByType);
  EXPECT_EQ(back, block.bytes);
}

struct BadFile {
  const char* what;
  std::vector<UInt8> bytes;  // empty: no file
  UInt32 result;
};

TEST_F(PFnSettingTest, BadFilesChangeNothing) {
  FakeDriver driver;
  PFnSetting w12(driver.Driver(), PFnModel::kW12);
  // Both settings share one driver and one camera block. setui_r230's file has a pair that
  // setui_w12 does not accept as its own.
  PFnSetting r230(driver.Driver(), PFnModel::kR230);
  PFnUITable table{};
  ASSERT_EQ(w12.GetPersonalFunction(table), 0u);
  ASSERT_EQ(r230.GetPersonalFunction(table), 0u);
  ASSERT_EQ(r230.WritePFDFile(SpecOf("r230.pfd"), table), 0u);
  std::vector<UInt8> mixedPair = FileBytes("r230.pfd");
  mixedPair[7] = 3;  // the pair (2, 3)
  std::vector<UInt8> r230File = FileBytes("r230.pfd");
  r230File[3] = r230File[7] = 3;  // setui_w12's own pair
  // Dropping one byte cuts the last item short.
  std::vector<UInt8> cut(r230File.begin(), r230File.end() - 1);
  std::vector<UInt8> longer = r230File;  // item 0 two bytes longer than the camera's
  // Item 0's length word (header 8 + count 2 + high byte 0) goes from 16 to 18. Two zero bytes are
  // inserted after its old end so later items still follow it, yet the layout no longer matches
  // the camera's.
  longer[11] = 18;
  longer.insert(longer.begin() + 8 + 2 + 16, {0, 0});
  const BadFile cases[] = {
      {"no file", {}, setui::kPFnFileIOFailed},
      {"7 bytes", {0, 0, 0, 3, 0, 0, 0}, setui::kPFnFileInvalid},
      {"the header alone", {0, 0, 0, 3, 0, 0, 0, 3}, setui::kPFnFileInvalid},
      {"another plug-in's pair", FileBytes("r230.pfd"), setui::kPFnFileInvalid},
      {"a pair of two words", mixedPair, setui::kPFnFileInvalid},
      {"the last item cut short", cut, setui::kPFnFileInvalid},
      {"items longer than the camera's", longer, setui::kPFnFileInvalid},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // The file from the previous case is removed, so the empty-bytes case really has no file and
    // answers kPFnFileIOFailed.
    std::filesystem::remove(root_ / "bad.pfd");
    if (!c.bytes.empty()) PutFile("bad.pfd", c.bytes);
    PFnUITable loaded = table;
    loaded[20].values[0] = 0xBEEF;
    EXPECT_EQ(w12.ReadPFDFile(SpecOf("bad.pfd"), loaded), c.result);
    EXPECT_EQ(loaded[20].values[0], 0xBEEF);
    // The copies are unchanged too: the camera gets what it had.
    loaded[20].values[0] = 10;
    ASSERT_EQ(w12.SetPersonalFunction(loaded), 0u);
    EXPECT_EQ(driver.block, MakePFnBlock(sim::reflex::defaultPersonalFunctions()).bytes);
  }
  // The mended pair is read.
  PutFile("bad.pfd", r230File);
  // Once the pair is mended, the file written by setui_r230 reads under setui_w12, so its items
  // are otherwise acceptable.
  EXPECT_EQ(w12.ReadPFDFile(SpecOf("bad.pfd"), table), 0u);
}

// A value outside the rules does not refuse the file; the plug-in's own
// fault handling applies (setui_r230: reported once).
TEST_F(PFnSettingTest, AFileValueOutsideTheRulesIsRead) {
  for (PFnModel model : {PFnModel::kW12, PFnModel::kR230}) {
    FakeDriver driver;
    int reports = 0;
    PFnSetting setting(driver.Driver(), model, [&] { ++reports; });
    PFnUITable table{};
    ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
    ASSERT_EQ(setting.WritePFDFile(SpecOf("odd.pfd"), table), 0u);
    std::vector<UInt8> bytes = FileBytes("odd.pfd");
    // The first value of item 20 lies 14 bytes (the item head) into the item, after the 8-byte
    // header. In the file it is big-endian, so its low byte is at +1.
    const std::size_t value20 = 8 + MakePFnBlock(sim::reflex::defaultPersonalFunctions()).layout[20].offset + 14;
    ASSERT_EQ(bytes[value20 + 1], 10);
    bytes[value20 + 1] = 1;
    PutFile("odd.pfd", bytes);
    EXPECT_EQ(setting.ReadPFDFile(SpecOf("odd.pfd"), table), 0u);
    // The value 1 is outside the rules, yet the read succeeds for both plug-ins and the table
    // shows 99 in its place.
    EXPECT_EQ(table[20].values[0], 99);
    EXPECT_EQ(reports, model == PFnModel::kR230 ? 1 : 0);
  }
}

// A file written over a longer one is exactly as long as what was written.
TEST_F(PFnSettingTest, WritingOverALongerFileLeavesNoTail) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kR230);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  // A 5000-byte file is far longer than header plus block.
  PutFile("old.pfd", std::vector<UInt8>(5000, 0x77));
  ASSERT_EQ(setting.WritePFDFile(SpecOf("old.pfd"), table), 0u);
  EXPECT_EQ(FileBytes("old.pfd").size(), 8 + driver.block.size());
  EXPECT_EQ(setting.ReadPFDFile(SpecOf("old.pfd"), table), 0u);
}

// Before any camera read there is no layout to write a file from or read one into.
TEST_F(PFnSettingTest, FilesNeedACameraReadFirst) {
  FakeDriver driver;
  PFnSetting first(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(first.GetPersonalFunction(table), 0u);
  ASSERT_EQ(first.WritePFDFile(SpecOf("w12.pfd"), table), 0u);
  PFnSetting fresh(driver.Driver(), PFnModel::kW12);
  // A setting that has not yet read the camera has no layout, so both file calls answer
  // kPFnFileInvalid and nothing is created.
  EXPECT_EQ(fresh.ReadPFDFile(SpecOf("w12.pfd"), table), setui::kPFnFileInvalid);
  EXPECT_EQ(fresh.WritePFDFile(SpecOf("none.pfd"), table), setui::kPFnFileInvalid);
  EXPECT_FALSE(std::filesystem::exists(root_ / "none.pfd"));
}

// A file that cannot be written in full, or opened at all, answers 100.
TEST_F(PFnSettingTest, FilesThatCannotBeWrittenAnswer100) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  // A 100-byte free-space limit cannot hold the file. The limit is lifted again before the next
  // case so later writes are not affected.
  platform::files::setFreeSpaceForTests(100);
  EXPECT_EQ(setting.WritePFDFile(SpecOf("full.pfd"), table), setui::kPFnFileIOFailed);
  platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
  // A folder with the file's name can be opened neither for writing nor for reading.
  std::filesystem::create_directory(root_ / "folder.pfd");
  EXPECT_EQ(setting.WritePFDFile(SpecOf("folder.pfd"), table), setui::kPFnFileIOFailed);
  EXPECT_EQ(setting.ReadPFDFile(SpecOf("folder.pfd"), table), setui::kPFnFileIOFailed);
}

// setui_w12's pass stops at a value outside the rules: no file is written
// and the save answers 96. setui_r230 writes its fallbacks.
TEST_F(PFnSettingTest, ASaveAfterAFaultingPassPerPlugin) {
  for (PFnModel model : {PFnModel::kW12, PFnModel::kR230}) {
    const bool w12 = model == PFnModel::kW12;
    SCOPED_TRACE(w12 ? "setui_w12" : "setui_r230");
    FakeDriver driver;
    PFnSetting setting(driver.Driver(), model, [] {});
    PFnUITable table{};
    ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
    table[8].values[0] = 9;
    // The file is removed first, so its existence afterwards shows what this save alone did.
    std::filesystem::remove(root_ / "fault.pfd");
    EXPECT_EQ(setting.WritePFDFile(SpecOf("fault.pfd"), table), w12 ? setui::kPFnFileInvalid : 0u);
    EXPECT_EQ(std::filesystem::exists(root_ / "fault.pfd"), !w12);
  }
}

// An item must name its own position as its function: one naming function
// 40, or another function, makes the camera's block invalid (255) and a
// file invalid (96, nothing loaded).
TEST_F(PFnSettingTest, AnItemNamingAnotherFunctionIsInvalid) {
  const std::size_t kNumberOfItem3 =
      MakePFnBlock(sim::reflex::defaultPersonalFunctions()).layout[3].offset + setui::kPFnNumber;
  // 40 names no function in the 32-item block, while 4 names another item's function.
  for (UInt16 number : {40, 4}) {
    SCOPED_TRACE(number);
    for (PFnModel model : {PFnModel::kW12, PFnModel::kR230}) {
      FakeDriver driver;
      // The camera block is written in host order.
      std::memcpy(driver.block.data() + kNumberOfItem3, &number, 2);
      PFnSetting setting(driver.Driver(), model, [] {});
      PFnUITable table{};
      EXPECT_EQ(setting.GetPersonalFunction(table), setui::kPFnInvalidCameraData);
    }
    FakeDriver driver;
    PFnSetting setting(driver.Driver(), PFnModel::kW12);
    PFnUITable table{};
    ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
    ASSERT_EQ(setting.WritePFDFile(SpecOf("named.pfd"), table), 0u);
    std::vector<UInt8> bytes = FileBytes("named.pfd");
    // The file holds words big-endian, so the high byte comes first.
    bytes[8 + kNumberOfItem3] = UInt8(number >> 8);
    bytes[8 + kNumberOfItem3 + 1] = UInt8(number);
    PutFile("named.pfd", bytes);
    table[20].values[0] = 0xBEEF;
    EXPECT_EQ(setting.ReadPFDFile(SpecOf("named.pfd"), table), setui::kPFnFileInvalid);
    EXPECT_EQ(table[20].values[0], 0xBEEF);
  }
}

// A save that fails part-way (the disk full) answers 100 and leaves the old
// file whole, with no temporary file left beside it.
TEST_F(PFnSettingTest, AFailedSaveLeavesTheOldFileWhole) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  const std::vector<UInt8> old(5000, 0x77);
  PutFile("keep.pfd", old);
  platform::files::setFreeSpaceForTests(100);
  EXPECT_EQ(setting.WritePFDFile(SpecOf("keep.pfd"), table), setui::kPFnFileIOFailed);
  platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
  EXPECT_EQ(FileBytes("keep.pfd"), old);
  // Only the old file remains in the folder, so no temporary file was left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
}

// Files over 1 MiB are refused unread; one of exactly 1 MiB is read.
TEST_F(PFnSettingTest, FilesOverOneMebibyteAreRefused) {
  FakeDriver driver;
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  ASSERT_EQ(setting.WritePFDFile(SpecOf("big.pfd"), table), 0u);
  std::vector<UInt8> bytes = FileBytes("big.pfd");
  for (std::size_t size : {std::size_t(1) << 20, (std::size_t(1) << 20) + 1}) {
    SCOPED_TRACE(size);
    // Padding with zeros after the block: at exactly 1 MiB the file still reads, and one byte more
    // is refused unread.
    bytes.resize(size, 0);
    PutFile("big.pfd", bytes);
    EXPECT_EQ(setting.ReadPFDFile(SpecOf("big.pfd"), table), size > (1u << 20) ? setui::kPFnFileInvalid : 0u);
  }
}

// The newer plug-ins write and read every value as a u16, whatever its
// item's value type.
TEST_F(PFnSettingTest, FileValuesAreU16WhateverTheirType) {
  auto items = sim::reflex::defaultPersonalFunctions();
  items[30].valueType = 6;
  items[30].values = {0x0403, 0x0201};
  FakeDriver driver;
  driver.block = sim::reflex::personalFunctionBlock(items);
  PFnSetting setting(driver.Driver(), PFnModel::kW12);
  PFnUITable table{};
  ASSERT_EQ(setting.GetPersonalFunction(table), 0u);
  ASSERT_EQ(setting.WritePFDFile(SpecOf("wide.pfd"), table), 0u);
  std::vector<UInt8> bytes = FileBytes("wide.pfd");
  const std::size_t v30 = 8 + MakePFnBlock(items).layout[30].offset + setui::kPFnItemHeadBytes;
  // In the file each value is a separate big-endian u16: 0x0403 becomes 04 03 and 0x0201 becomes
  // 02 01. The kByType conversion above instead gives 02 01 04 03.
  EXPECT_EQ(std::vector<UInt8>(bytes.begin() + v30, bytes.begin() + v30 + 4), (std::vector<UInt8>{4, 3, 2, 1}));
  ASSERT_EQ(setting.ReadPFDFile(SpecOf("wide.pfd"), table), 0u);
  ASSERT_EQ(setting.SetPersonalFunction(table), 0u);
  // Reading the file and writing it back restores the camera's block exactly, 32-bit value
  // included.
  EXPECT_EQ(driver.block, sim::reflex::personalFunctionBlock(items));
}

}  // namespace
}  // namespace setuitest
