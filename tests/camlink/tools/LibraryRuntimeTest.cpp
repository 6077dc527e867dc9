/*
 * Exercises the library runtime in four groups: the bracket that opens and closes the bundle's
 * resource map, the CF allocator wrapper, the stored current device name and location, and the
 * driver notification callback. Resource tests build a throwaway camlink.bundle beside the test
 * program and point the bundle search path at its folder, so OpenSLibResource finds it by
 * identifier. The bracket tests follow CurResFile through nested and unbalanced open and close
 * calls, and use ResError after UseResFile to tell whether a map is still open. Every fixture
 * calls camlink::resetForTests in TearDown, so bracket counts, names and the notification
 * procedure do not leak into the next test.
 */
#include "tools/LibraryRuntime.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BundleIdentifiers.h"
#include "Resources.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "testing/CamlinkTesting.h"

namespace {

using namespace camlink;

// The ID of the one STR resource the bundle's map holds; fetching it proves the map is current.
constexpr SInt16 kProbeStringID = 128;

// A temporary folder holding camlink.bundle, found by camlink's identifier.
class LibraryRuntimeTest : public ::testing::Test {
 protected:
  // The process ID and the test name keep each test's folder apart from every other.
  void SetUp() override {
    // Beside the test program: bundles are loaded only from folders no one
    // but their owner may write, which the system's temporary folder is not.
    root_ = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
            ("libruntime-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    bundle_ = root_ / "camlink.bundle";
    std::filesystem::create_directories(bundle_ / "Resources");
    std::ofstream(bundle_ / "Info") << "identifier = " << kCamlinkBundleIdentifier << "\n";
    platform::cf::setBundleSearchPath({root_});
  }
  // The camlink reset runs before the platform reset, then the folder is removed.
  void TearDown() override {
    camlink::resetForTests();
    platform::resetForTests();
    std::filesystem::remove_all(root_);
  }

  // A map with one STR resource holding the Pascal string "lib", written where the bundle keeps
  // its resources.
  void writeResourceMap() {
    platform::resources::Resource probe{FOUR_CHAR_CODE("STR "), kProbeStringID, "", {3, 'l', 'i', 'b'}};
    auto bytes = platform::resources::encodeResourceFile({probe});
    std::ofstream(bundle_ / "Resources" / "camlink.rsrc", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Another open resource file, current when the first bracket opens.
  SInt16 openHostFile() {
    // An empty resource map, opened as a separate file so that the bracket has another file to
    // restore.
    auto bytes = platform::resources::encodeResourceFile({});
    std::ofstream(root_ / "host.rsrc", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return platform::resources::openResourceFile(root_ / "host.rsrc");
  }

  std::filesystem::path root_;
  std::filesystem::path bundle_;
};

// Outer open, host selected, inner open and close, then outer close: only the outer close restores
// host and closes the map, which UseResFile(map) then reports as resFNotFound.
TEST_F(LibraryRuntimeTest, NestedBracketsOpenTheMapOnceAndTheOuterCloseRestoresTheCurrentFile) {
  writeResourceMap();
  SInt16 host = openHostFile();
  ASSERT_GT(host, 0);

  ASSERT_EQ(OpenSLibResource(), noErr);
  SInt16 map = CurResFile();
  EXPECT_NE(map, host);
  ASSERT_NE(Get1Resource(FOUR_CHAR_CODE("STR "), kProbeStringID), nullptr);

  UseResFile(host);
  ASSERT_EQ(OpenSLibResource(), noErr);
  EXPECT_EQ(CurResFile(), map) << "the inner bracket re-selects the open map";
  CloseSLibResource();
  EXPECT_EQ(CurResFile(), map) << "the inner close leaves the map open";

  CloseSLibResource();
  EXPECT_EQ(CurResFile(), host);
  UseResFile(map);
  EXPECT_EQ(ResError(), resFNotFound) << "the outer close closed the map";
}

// A failed open is not counted, so the next open and close are the outermost pair: the close
// restores the file current before and closes the map.
TEST_F(LibraryRuntimeTest, FailedOpenCountsNoBracketAndTheNextBracketClosesItsMap) {
  // No resource file yet: the open fails with the File Manager's status.
  SInt16 failure = OpenSLibResource();
  EXPECT_NE(failure, noErr);
  SInt16 before = CurResFile();

  writeResourceMap();
  ASSERT_EQ(OpenSLibResource(), noErr);
  SInt16 map = CurResFile();
  CloseSLibResource();
  EXPECT_EQ(CurResFile(), before);
  UseResFile(map);
  EXPECT_EQ(ResError(), resFNotFound);
}

// With the search path pointing nowhere the bundle is not found; once the path is put back and the
// map written, the same call succeeds.
TEST_F(LibraryRuntimeTest, MissingOwnBundleAnswersResFileNotFound) {
  platform::cf::setBundleSearchPath({root_ / "nowhere"});
  EXPECT_EQ(OpenSLibResource(), resFNotFound);
  CloseSLibResource();  // unbalanced: nothing is open, nothing happens
  platform::cf::setBundleSearchPath({root_});
  writeResourceMap();
  EXPECT_EQ(OpenSLibResource(), noErr);
  CloseSLibResource();
}

// Two closes with nothing open must not leave the count below zero, or the next close would
// neither restore the file nor close the map.
TEST_F(LibraryRuntimeTest, UnbalancedCloseDoesNotSpoilTheNextBracket) {
  writeResourceMap();
  CloseSLibResource();
  CloseSLibResource();
  SInt16 before = CurResFile();
  ASSERT_EQ(OpenSLibResource(), noErr);
  EXPECT_NE(CurResFile(), before);
  CloseSLibResource();
  EXPECT_EQ(CurResFile(), before);
}

// An allocator that rounds every size up to a multiple of 1024, as some do.
CFIndex roundedPreferredSize(CFIndex size, CFOptionFlags, void*) { return (size + 1023) / 1024 * 1024; }
// A plain malloc, so only the preferred size differs between the allocators built below.
void* mallocAllocate(CFIndex size, CFOptionFlags, void*) { return std::malloc(size_t(size)); }
// Fails every request, to test the path where the allocator gives nothing.
void* failingAllocate(CFIndex, CFOptionFlags, void*) { return nullptr; }
void mallocDeallocate(void* ptr, void*) { std::free(ptr); }

// The caller owns the returned allocator and must CFRelease it.
CFAllocatorRef makeAllocator(CFAllocatorAllocateCallBack allocate, CFAllocatorPreferredSizeCallBack preferred) {
  CFAllocatorContext context{};
  context.allocate = allocate;
  context.deallocate = mallocDeallocate;
  context.preferredSize = preferred;
  return CFAllocatorCreate(kCFAllocatorDefault, &context);
}

// All 96000 bytes must read zero, whatever the allocator gave; deallocating nullptr must be
// accepted.
TEST(LibraryAllocatorTest, BlockFromMallocAllocatorIsZeroFilled) {
  auto* block = static_cast<UInt8*>(AllocateMemoryByCFAllocator(kCFAllocatorMalloc, 96000));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 96000; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
  DeallocateMemoryByCFAllocator(kCFAllocatorMalloc, block);
  DeallocateMemoryByCFAllocator(kCFAllocatorMalloc, nullptr);
}

// This allocator would round 96000 up to 96256, 94 blocks of 1024, and the wrapper then gives
// nothing; a request already at 96256 is not rounded and succeeds.
TEST(LibraryAllocatorTest, AllocatorThatWouldRoundTheSizeGivesNothing) {
  CFAllocatorRef rounding = makeAllocator(mallocAllocate, roundedPreferredSize);
  ASSERT_NE(rounding, nullptr);
  EXPECT_EQ(AllocateMemoryByCFAllocator(rounding, 96000), nullptr);
  void* exact = AllocateMemoryByCFAllocator(rounding, 96256);  // 94 × 1024
  EXPECT_NE(exact, nullptr);
  DeallocateMemoryByCFAllocator(rounding, exact);
  CFRelease(rounding);
}

// A failing allocator gives nullptr, and a negative size gives nullptr even from the malloc
// allocator.
TEST(LibraryAllocatorTest, FailedAllocationAndNegativeSizeGiveNothing) {
  CFAllocatorRef failing = makeAllocator(failingAllocate, nullptr);
  ASSERT_NE(failing, nullptr);
  EXPECT_EQ(AllocateMemoryByCFAllocator(failing, 64), nullptr);
  CFRelease(failing);
  EXPECT_EQ(AllocateMemoryByCFAllocator(kCFAllocatorMalloc, -1), nullptr);
}

class ChosenCameraTest : public ::testing::Test {
 protected:
  void TearDown() override { camlink::resetForTests(); }
};

// The 0xEE fill shows that Get writes exactly the length byte and three characters, out[0] through
// out[3].
TEST_F(ChosenCameraTest, DeviceNameCopiesLengthByteAndCharactersOnly) {
  const UInt8 name[] = {3, 'Q', '3', '0'};
  SetCurrentDeviceName(name);
  std::array<UInt8, 32> out;
  out.fill(0xEE);
  GetCurrentDeviceName(out.data());
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data() + 1), 3), "Q30");
  EXPECT_EQ(out[4], 0xEE) << "only four bytes are copied";
}

// A 200-character name is stored as its first 31 characters.
TEST_F(ChosenCameraTest, DeviceNameOverThirtyOneCharactersIsCut) {
  std::array<UInt8, 256> longName{};
  longName[0] = 200;
  for (int i = 1; i <= 200; ++i) longName[size_t(i)] = UInt8('a' + i % 26);
  SetCurrentDeviceName(longName.data());
  std::array<UInt8, 33> out;
  out.fill(0xEE);
  GetCurrentDeviceName(out.data());
  EXPECT_EQ(out[0], 31);
  EXPECT_EQ(0, std::memcmp(out.data() + 1, longName.data() + 1, 31));
  EXPECT_EQ(out[32], 0xEE) << "the 32-byte buffer is never overrun";
}

// A null name on Set keeps the stored "AB", and a null buffer on Get writes nothing; the location
// value reads back as it was set.
TEST_F(ChosenCameraTest, NullNamesAreIgnoredAndLocationIsKept) {
  const UInt8 name[] = {2, 'A', 'B'};
  SetCurrentDeviceName(name);
  SetCurrentDeviceName(nullptr);
  GetCurrentDeviceName(nullptr);
  Str31 out{};
  GetCurrentDeviceName(out);
  EXPECT_EQ(out[0], 2);
  SetCurrentLocatAddr(0x1A05);
  EXPECT_EQ(GetCurrentLocatAddr(), 0x1A05);
}

// Filled in by recordingNotification; gNextResult is what that procedure returns, as a pointer.
DriverNotificationRecord gLastRecord{};
std::uintptr_t gNextResult = 0;

void* recordingNotification(void* param) {
  gLastRecord = *static_cast<DriverNotificationRecord*>(param);
  return reinterpret_cast<void*>(gNextResult);
}

class DriverNotificationTest : public ::testing::Test {
 protected:
  // Distinct fill values show whether the procedure was called at all.
  void SetUp() override { gLastRecord = {0xAA, 0xBB, 0xCC}; }
  void TearDown() override { camlink::resetForTests(); }
};

// Before InitDriverNotification, and again after FreeDriverNotification, the call answers -1
// without calling the procedure.
TEST_F(DriverNotificationTest, WithoutProcedureAnswersMinusOne) {
  EXPECT_EQ(CallDriverNotification(1, 0), -1);
  InitDriverNotification(3, CreateCBPointer(recordingNotification), 77);
  FreeDriverNotification();
  EXPECT_EQ(CallDriverNotification(1, 0), -1);
  EXPECT_EQ(gLastRecord.id, 0xAAu) << "nothing was called";
}

// Only the low 16 bits are kept, read as signed: 0x12345 gives 0x2345, 0xFFFF gives -1, 0x18000
// gives 0x8000, that is -32768.
TEST_F(DriverNotificationTest, ResultIsCutToSixteenSignedBits) {
  struct Case {
    std::uintptr_t procedureResult;
    SInt16 expected;
  };
  const Case cases[] = {{0x12345, 0x2345}, {0xFFFF, -1}, {0, 0}, {0x18000, SInt16(-32768)}};
  ThreadEntryUPP upp = CreateCBPointer(recordingNotification);
  EXPECT_EQ(InitDriverNotification(2, upp, 99), 0);
  for (const Case& c : cases) {
    gNextResult = c.procedureResult;
    EXPECT_EQ(CallDriverNotification(5, 6), c.expected) << std::hex << c.procedureResult;
  }
  // The record holds the arguments of the last call, 5 and 6.
  EXPECT_EQ(gLastRecord.id, 5u);
  EXPECT_EQ(gLastRecord.refNum, 6u);
  EXPECT_EQ(gLastRecord.refCon, 0u) << "the registered refCon is not kept";
  DestroyCBPointer(upp);
  // Destroying a null pointer must be accepted.
  DestroyCBPointer(nullptr);
}

}  // namespace
