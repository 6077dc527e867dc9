// Folder listings taken page by page, entries cut across pages, listings the
// camera gets wrong, and the drive names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "../usb/CompactTransportScriptedCamera.h"
#include "FileCommandsFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

// The folder SetUp fills with one subfolder and kLongFolderFiles files whose entries cross page
// boundaries.
constexpr const char* kLongFolder = "A:\\DCIM\\101LONG";
constexpr size_t kLongFolderFiles = 40;

// A listing entry in host order, as the handler delivers it.
Bytes hostEntry(UInt16 attributes, UInt32 size, UInt32 timeStamp, const std::string& name) {
  // Attributes at 0, size at 2, time at 6 and the name from kEntryHeadBytes, each copied in host
  // byte order.
  Bytes out(kEntryHeadBytes + name.size() + 1);  // the name ends in a zero
  std::memcpy(out.data(), &attributes, 2);
  std::memcpy(out.data() + 2, &size, 4);
  std::memcpy(out.data() + 6, &timeStamp, 4);
  std::memcpy(out.data() + kEntryHeadBytes, name.data(), name.size());
  return out;
}

class DirectoryListingTest : public FileCameraTest {
 protected:
  void SetUp() override {
    FileCameraTest::SetUp();
    // The tests change a copy of the fixture's card and insert it, which replaces the card the
    // camera holds.
    sim::compact::MemoryCard changed = *card();
    ASSERT_TRUE(changed.addFolder("DCIM\\101LONG"));
    ASSERT_TRUE(changed.addFolder("DCIM\\101LONG\\SUB"));
    // expected starts with the subfolder's entry and adds each file in the order it is added, the
    // order the listing must give.
    expected = hostEntry(0x10, 0, 0, "SUB");
    // Names from 9 to 255 characters, so that entries of every length meet
    // every page boundary.
    const size_t lengths[] = {9, 36, 120, 255, 19, 251, 64};
    for (size_t i = 0; i < kLongFolderFiles; ++i) {
      // lengths[i % 7] - 8 letters, a four-digit number and ".JPG" make a name of exactly
      // lengths[i % 7] characters: for i = 3, 247 'D's + "1003" + ".JPG" is 255.
      std::string name = std::string(lengths[i % 7] - 8, char('A' + i % 26)) + std::to_string(1000 + i) + ".JPG";
      Bytes bytes(i * 3, UInt8(i));
      // Attributes cycle 0 to 3, the size is i * 3 bytes and the time 1000 + i, the same values as
      // the expected entry.
      ASSERT_TRUE(changed.addFile("DCIM\\101LONG\\" + name, bytes, UInt16(i % 4), UInt32(1000 + i)));
      expected = expected + hostEntry(UInt16(i % 4), UInt32(i * 3), UInt32(1000 + i), name);
    }
    camera().insertCard(changed);
  }

  struct Page {
    SInt32 status;
    Bytes entries;
    UInt8 last;
  };
  // Runs one page call with room bytes of space; size goes in as the room and comes back as the
  // bytes written, and last starts at 0xFF so a flag left unset shows.
  Page page(const char* path, SInt32 room, UInt8 depth = 1) {
    Bytes buffer(size_t(room) + 64, 0xCC);
    SInt32 size = room;
    UInt8 last = 0xFF;
    MyCollectDrEntrParam block{path, depth, buffer.data(), &size, &last};
    SInt32 status = run(kCmdCollectDirEntries, &block);
    EXPECT_TRUE(std::all_of(buffer.begin() + room, buffer.end(), [](UInt8 b) { return b == 0xCC; }));
    EXPECT_LE(size, room);
    // A negative size is taken as no entries.
    return {status, Bytes(buffer.begin(), buffer.begin() + std::max(size, 0)), last};
  }
  // Every page of a listing; fails the test when one fails.
  Bytes listing(const char* path, SInt32 room, size_t* pages = nullptr) {
    Bytes all;
    size_t count = 0;
    for (UInt8 last = 0; !last;) {
      Page next = page(path, room);
      EXPECT_EQ(next.status, 0);
      // The cap of 1000 pages ends a listing that never sets last.
      if (next.status != 0 || ++count > 1000) break;
      all = all + next.entries;
      last = next.last;
    }
    if (pages) *pages = count;
    return all;
  }

  Bytes expected;
};

class ListingPageTest : public DirectoryListingTest, public ::testing::WithParamInterface<SInt32> {};

TEST_P(ListingPageTest, PagesCarryWholeEntriesAndTogetherTheListing) {
  size_t pages = 0;
  EXPECT_EQ(listing(kLongFolder, GetParam(), &pages), expected);
  // Room below the listing's size must force more than one page, and room for it all exactly one.
  if (size_t(GetParam()) < expected.size()) {
    EXPECT_GT(pages, 1u);
  } else {
    EXPECT_EQ(pages, 1u);
  }
  // However many pages, the camera is asked once.
  EXPECT_EQ(framesOf(kMsgCollectDirEntries), 1u);
  // After the last page no transfer is left pending and the bulk timeout is set to the
  // after-listing value.
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  EXPECT_EQ(gBlukTimout.load(), kAfterListingBlukTimoutTicks);
}

// Rooms from the smallest page allowed up to 70000, which holds the whole listing.
INSTANTIATE_TEST_SUITE_P(Rooms, ListingPageTest, ::testing::Values(SInt32(kMinListingPageBytes), 1000, 5120, 70000));

TEST_F(DirectoryListingTest, CommandCarriesDepthPathAndTwoZeroBytes) {
  page(kFolder, 5120, 2);
  size_t pathBytes = std::strlen(kFolder) + 1;
  // The length counts four 32-bit words (16 bytes), one depth byte, the path with its zero and two
  // zero bytes.
  Bytes expectedFrame = header(UInt32(16 + 1 + pathBytes + 2), 0x0202, 0);
  for (UInt32 word : {2u, kMsgCollectDirEntries, UInt32(16 + 1 + pathBytes + 2), 0u}) put32(expectedFrame, word);
  expectedFrame.push_back(2);
  expectedFrame = expectedFrame + Bytes(kFolder, kFolder + pathBytes) + Bytes{0, 0};
  EXPECT_EQ(commandFrames().at(0), expectedFrame);
}

TEST_F(DirectoryListingTest, EmptyOrMissingFolderIsOneEmptyLastPage) {
  sim::compact::MemoryCard changed = *card();
  ASSERT_TRUE(changed.addFolder("DCIM\\EMPTY"));
  camera().insertCard(changed);
  // An empty folder and one that does not exist both give status 0, no entries and last set.
  for (const char* path : {"A:\\DCIM\\EMPTY", "A:\\DCIM\\MISSING"}) {
    Page only = page(path, 5120);
    EXPECT_EQ(only.status, 0) << path;
    EXPECT_TRUE(only.entries.empty()) << path;
    EXPECT_EQ(only.last, 1) << path;
  }
}

TEST_F(DirectoryListingTest, AnotherPathOrDepthOrCommandStartsTheListingAgain) {
  Page first = page(kLongFolder, 1000);
  ASSERT_EQ(first.last, 0);
  // Another listing, then the first one again: it starts from its beginning.
  EXPECT_EQ(page(kFolder, 5120).last, 1);
  EXPECT_EQ(page(kLongFolder, 1000).entries, first.entries);
  EXPECT_FALSE(page(kLongFolder, 1000, 2).entries.empty());
  EXPECT_EQ(page(kLongFolder, 1000).entries, first.entries);
  SInt32 size = 0;
  MyGetFileSizeParam block{kPicture, &size};
  EXPECT_EQ(run(kCmdGetFileSize, &block), 0);
  EXPECT_EQ(page(kLongFolder, 1000).entries, first.entries);
  // Six page calls each start a listing afresh, so six commands: the two first pages, the two
  // repeats after another path, the depth-2 page, and the page after GetFileSize.
  EXPECT_EQ(framesOf(kMsgCollectDirEntries), 6u);
}

TEST_F(DirectoryListingTest, NameLongerThanAnEntryHoldsFailsTheListing) {
  sim::compact::MemoryCard changed = *card();
  ASSERT_TRUE(changed.addFolder("DCIM\\BAD"));
  // A 256-character name is one more than the longest the test listings use.
  ASSERT_TRUE(changed.addFile("DCIM\\BAD\\" + std::string(256, 'N'), Bytes{1}));
  camera().insertCard(changed);
  Page bad = page("A:\\DCIM\\BAD", 5120);
  EXPECT_EQ(bad.status, -3);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  EXPECT_EQ(gBlukTimout.load(), kAfterListingBlukTimoutTicks);
  // After the failure a listing of another folder still comes out whole.
  EXPECT_EQ(listing(kLongFolder, 5120), expected);
}

TEST_F(DirectoryListingTest, StreamShorterThanAnnouncedFailsAndTheNextListingWorks) {
  // The stream ends after the 64-byte header and 768 bytes, before the length the reply announced.
  camera().addReplyFault(ReplyFault::zeroLengthAfter(64 + 768));
  Page bad = page(kLongFolder, 5120);
  EXPECT_EQ(bad.status, -3);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  EXPECT_EQ(listing(kLongFolder, 5120), expected);
}

TEST_F(DirectoryListingTest, HostArgumentsThatCannotBeRightAreRefusedBeforeSending) {
  Bytes buffer(1000);
  SInt32 tooSmall = SInt32(kMinListingPageBytes) - 1, size = 1000;
  UInt8 last = 0;
  // Each case has one bad field: room below the minimum, then a null path, buffer, size or last.
  MyCollectDrEntrParam cases[] = {
      {kFolder, 1, buffer.data(), &tooSmall, &last}, {nullptr, 1, buffer.data(), &size, &last},
      {kFolder, 1, nullptr, &size, &last},           {kFolder, 1, buffer.data(), nullptr, &last},
      {kFolder, 1, buffer.data(), &size, nullptr},
  };
  for (MyCollectDrEntrParam& block : cases) EXPECT_EQ(run(kCmdCollectDirEntries, &block), -1);
  EXPECT_TRUE(camera().received().empty());
  // Nothing was sent, so the bulk timeout keeps its starting value.
  EXPECT_EQ(gBlukTimout.load(), kStartBlukTimoutTicks);
}

TEST_F(DirectoryListingTest, StoppingAListingIsNotOffered) {
  EXPECT_EQ(run(kCmdStopCollectDirEntries, nullptr), SInt32(kQLUSBNotSupported));
  EXPECT_TRUE(camera().received().empty());
}

// Listings whose bytes a test writes: an ending entry, and an entry cut at
// the end of the listing.
class ScriptedListingTest : public ScriptedCameraTest {
 protected:
  void SetUp() override {
    ScriptedCameraTest::SetUp();
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    // The scripted camera is woken first, and the transfer record is cleared on both sides of each
    // test so none carries over between tests.
    ASSERT_EQ(QLUSBWakeUpProcess(intf, deviceID), 0);
    ClearGetFileRec();
  }
  void TearDown() override {
    ClearGetFileRec();
    ScriptedCameraTest::TearDown();
  }
  // The same layout as hostEntry, written with the put helpers and the name's ending zero.
  static Bytes wireEntry(UInt16 attributes, UInt32 size, UInt32 time, const std::string& name) {
    Bytes out;
    put16(out, attributes);
    put32(out, size);
    put32(out, time);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    return out;
  }
  SInt32 collect(Bytes& page, SInt32& size, UInt8& last) {
    MyCollectDrEntrParam block{kFolder, 1, page.data(), &size, &last};
    // CommandTask runs the command directly, and its status comes back in errCode.
    MyCommand cmd{kCmdCollectDirEntries, intf, &block, 0};
    CommandTask(&cmd);
    return SInt32(cmd.errCode);
  }
};

TEST_F(ScriptedListingTest, EntryWithAnEmptyNameEndsTheListing) {
  // A full entry, an entry with an empty name, then 40 bytes of 0x77 the handler must not read as
  // entries.
  Bytes stream = wireEntry(0x20, 5, 6, "A.JPG") + wireEntry(0, 0, 0, "") + Bytes(40, 0x77);
  device->scriptReply({header(0, 0x0202, UInt32(stream.size())), stream});
  // Answers the exchange at the end of the test, after the listing.
  device->scriptReply({ScriptedCamera::reply(0x12000008, 0, {1, 0, 0, 0})});
  Bytes page(1000);
  SInt32 size = 1000;
  UInt8 last = 0;
  EXPECT_EQ(collect(page, size, last), 0);
  // Only the first entry is delivered: its head plus "A.JPG" and its zero, 6 bytes.
  EXPECT_EQ(size, SInt32(kEntryHeadBytes + 6));
  EXPECT_EQ(last, 1);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
  // What followed the ending entry does not answer the next command.
  QLUSBReply reply;
  // The exchange gets the scripted reply, so the 40 trailing bytes were dropped, not left to be
  // read.
  EXPECT_EQ(QLUSBCommandExchange(intf, 0x12000008, 0, 0, 88, 4, &reply), 0);
}

TEST_F(ScriptedListingTest, EntryCutAtTheEndOfTheListingFailsIt) {
  // Three bytes of a second entry, fewer than an entry head.
  Bytes stream = wireEntry(0x20, 5, 6, "A.JPG") + Bytes{0x20, 0, 5};
  device->scriptReply({header(0, 0x0202, UInt32(stream.size())), stream});
  Bytes page(1000);
  SInt32 size = 1000;
  UInt8 last = 0;
  EXPECT_EQ(collect(page, size, last), -3);
  EXPECT_EQ(gGetFileRec.kind, kTransferNone);
}

// The drive names, cut to the caller's capacity at a name boundary.
class DriveNamesTest : public FileCameraTest {
 protected:
  Bytes names(UInt32 capacity, SInt32* status = nullptr) {
    // The 16 bytes past capacity stay 0xCC unless the handler writes beyond it.
    Bytes out(capacity + 16, 0xCC);
    MyGetLogicalDrvStrParam block{reinterpret_cast<char*>(out.data()), capacity};
    SInt32 result = run(kCmdGetLogicalDriveString, &block);
    if (status) *status = result;
    EXPECT_TRUE(std::all_of(out.begin() + capacity, out.end(), [](UInt8 b) { return b == 0xCC; }));
    out.resize(capacity);
    return out;
  }
  // The list up to and including its two final zero bytes.
  static Bytes list(const Bytes& buffer) {
    // Ends at the first zero followed by another zero, or at a zero in the first byte:
    // "A:\0B:\0\0" ends at index 5 and gives 7 bytes; no ending gives an empty result.
    for (size_t i = 0; i + 1 < buffer.size(); ++i)
      if (buffer[i] == 0 && (i == 0 || buffer[i + 1] == 0)) return Bytes(buffer.begin(), buffer.begin() + i + 2);
    return {};
  }
};

TEST_F(DriveNamesTest, NamesEndWithAnEmptyNameAndAreCutWhole) {
  camera().insertCard(sim::compact::MemoryCard("B:\\", 1000));
  struct Case {
    UInt32 capacity;
    Bytes list;
  } cases[] = {
      {128, {'A', ':', 0, 'B', ':', 0, 0}},
      {7, {'A', ':', 0, 'B', ':', 0, 0}},
      {6, {'A', ':', 0, 0}},
      {4, {'A', ':', 0, 0}},
      {3, {0, 0}},
      {2, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(list(names(c.capacity)), c.list) << c.capacity;
  // Each of the six calls asks the camera again.
  EXPECT_EQ(framesOf(kMsgGetLogicalDriveString), 6u);
}

TEST_F(DriveNamesTest, ManyNamesAreCutToTheCapacityAndTheRestIsDropped) {
  for (int i = 10; i < 40; ++i) camera().insertCard(sim::compact::MemoryCard("CARD" + std::to_string(i) + "\\", 1000));
  // Each "CARDnn" name takes 7 bytes: 3 + 17 × 7 + 1 = 123 fits in 128, while an eighteenth name
  // would need 130.
  Bytes got = list(names(128));
  EXPECT_EQ(got.size(), 3u + 17 * 7 + 1);  // "A:", 17 whole names of the 30, the final zero
  EXPECT_EQ(got[got.size() - 2], 0);
  // A later command still works, so the dropped names do not stay in the stream.
  SInt32 size = 0;
  MyGetFileSizeParam block{kPicture, &size};
  EXPECT_EQ(run(kCmdGetFileSize, &block), 0);
  EXPECT_EQ(size, SInt32(kPictureBytes));
}

TEST_F(DriveNamesTest, NoCardIsAnEmptyList) {
  ASSERT_TRUE(camera().removeCard(kDrive));
  EXPECT_EQ(list(names(128)), (Bytes{0, 0}));
}

TEST_F(DriveNamesTest, CountBeyondWhatComesFailsAndCapacityBelowTwoIsRefused) {
  // The reply states 200000 bytes, more than the camera sends.
  camera().addReplyFault(ReplyFault::lengthStatedAs(200000));
  SInt32 status = 0;
  names(128, &status);
  EXPECT_EQ(status, -3);
  camera().clearReceived();
  // A capacity of 1, or a null buffer with 128, is refused with -1 before anything is sent.
  names(1, &status);
  EXPECT_EQ(status, -1);
  MyGetLogicalDrvStrParam none{nullptr, 128};
  EXPECT_EQ(run(kCmdGetLogicalDriveString, &none), -1);
  EXPECT_TRUE(camera().received().empty());
}

}  // namespace
}  // namespace camlink::test
