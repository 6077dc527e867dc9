// The chain of open files, the current file and the handles resources come in.
#include <thread>

#include "ResourceTestSupport.h"
#include "platform/CoreTesting.h"

namespace {

using namespace resources_test;

// A type that both files hold, so the one higher in the chain hides the other.
constexpr ResType kTest = FOUR_CHAR_CODE("TEST");
// A type found only in the upper file.
constexpr ResType kOnly = FOUR_CHAR_CODE("ONLY");

class ResourceChainTest : public ResourceManagerTest {
 protected:
  // Two files: `lower` opened first, `upper` on top of it and current.
  void openTwoFiles() {
    // Each opening becomes current, so `upper` ends on top. Its TEST 1 hides lower's, while TEST 2
    // exists only in `lower`.
    lower_ = openFile("lower.rsrc", {{kTest, 1, "", bytesOf("lower 1")}, {kTest, 2, "", bytesOf("lower 2")}});
    upper_ = openFile("upper.rsrc", {{kTest, 1, "", bytesOf("upper 1")}, {kOnly, 7, "", bytesOf("only upper")}});
  }
  // 0 until openTwoFiles runs; opened files get positive refNums.
  SInt16 lower_ = 0;
  SInt16 upper_ = 0;
};

TEST_F(ResourceChainTest, OpeningAFileMakesItCurrent) {
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
  openTwoFiles();
  EXPECT_NE(lower_, upper_);
  EXPECT_EQ(CurResFile(), upper_);
}

// GetResource starts at the current file and goes down to the system file, which supplies itl0 0.
TEST_F(ResourceChainTest, GetResourceSearchesFromTheCurrentFileDown) {
  openTwoFiles();
  Handle fromUpper = GetResource(kTest, 1);
  EXPECT_EQ(contents(fromUpper), "upper 1");
  EXPECT_EQ(HomeResFile(fromUpper), upper_);
  Handle fromLower = GetResource(kTest, 2);
  EXPECT_EQ(contents(fromLower), "lower 2");
  EXPECT_EQ(HomeResFile(fromLower), lower_);
  Handle fromSystem = GetResource(FOUR_CHAR_CODE("itl0"), 0);
  EXPECT_NE(fromSystem, nullptr);
  EXPECT_EQ(HomeResFile(fromSystem), platform::resources::kSystemFileRefNum);

  // Once `lower` is current, the upper file is skipped entirely.
  UseResFile(lower_);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(contents(GetResource(kTest, 1)), "lower 1");
  EXPECT_EQ(GetResource(kOnly, 7), nullptr) << "files above the current one are not searched";
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourceChainTest, Get1ResourceLooksInTheCurrentFileOnly) {
  openTwoFiles();
  EXPECT_EQ(contents(Get1Resource(kTest, 1)), "upper 1");
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(Get1Resource(kTest, 2), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(Get1Resource(FOUR_CHAR_CODE("itl0"), 0), nullptr);
  // The system file is reachable with Get1Resource only when it is itself current.
  UseResFile(platform::resources::kSystemFileRefNum);
  EXPECT_NE(Get1Resource(FOUR_CHAR_CODE("itl0"), 0), nullptr);
}

TEST_F(ResourceChainTest, UseResFileRefusesAFileNotOpen) {
  openTwoFiles();
  // An unknown refNum sets resFNotFound and leaves the current file unchanged.
  UseResFile(SInt16(upper_ + 100));
  EXPECT_EQ(ResError(), resFNotFound);
  EXPECT_EQ(CurResFile(), upper_);
}

TEST_F(ResourceChainTest, ClosingTheCurrentFileMakesTheOneBelowCurrent) {
  openTwoFiles();
  SInt16 top = openFile("top.rsrc", {});
  CloseResFile(top);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(CurResFile(), upper_);

  // Closing a file below the current one also removes its resources from every search.
  CloseResFile(lower_);  // not current: the current file stays
  EXPECT_EQ(CurResFile(), upper_);
  EXPECT_EQ(GetResource(kTest, 2), nullptr);

  CloseResFile(upper_);
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
  // A second close of the same refNum, and any use of a closed refNum, give resFNotFound.
  CloseResFile(upper_);
  EXPECT_EQ(ResError(), resFNotFound);
  UseResFile(top);
  EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceChainTest, ClosingTheSystemFileKeepsIt) {
  // Closing the system file is ignored, so its resources stay available.
  CloseResFile(platform::resources::kSystemFileRefNum);
  EXPECT_NE(GetResource(FOUR_CHAR_CODE("itl0"), 0), nullptr);
}

TEST_F(ResourceChainTest, ClosingAFileTakesBackItsHandles) {
  openTwoFiles();
  Handle h = GetResource(kTest, 1);
  ASSERT_NE(h, nullptr);
  CloseResFile(upper_);
  // The handle outlives its file, but it no longer belongs to any file, so HomeResFile gives -1
  // and sets resNotFound.
  EXPECT_EQ(HomeResFile(h), -1);
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourceChainTest, TheSameResourceComesInTheSameHandleUntilReleased) {
  openTwoFiles();
  Handle first = GetResource(kTest, 1);
  // A loaded resource is cached, so both calls return the same handle.
  EXPECT_EQ(GetResource(kTest, 1), first);
  EXPECT_EQ(Get1Resource(kTest, 1), first);
  // After release, the next call loads a new handle with the same bytes and the same home file.
  ReleaseResource(first);
  EXPECT_EQ(ResError(), noErr);
  Handle again = GetResource(kTest, 1);
  EXPECT_EQ(contents(again), "upper 1");
  EXPECT_EQ(HomeResFile(again), upper_);
}

TEST_F(ResourceChainTest, DetachedHandleBelongsToTheCaller) {
  openTwoFiles();
  Handle detached = GetResource(kTest, 1);
  // Detaching cuts the handle from its file: the next lookup loads a new handle, and closing the
  // file leaves the detached one intact for the caller to dispose.
  DetachResource(detached);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(HomeResFile(detached), -1);
  Handle fresh = GetResource(kTest, 1);
  EXPECT_NE(fresh, detached);
  CloseResFile(upper_);
  EXPECT_EQ(contents(detached), "upper 1");
  DisposeHandle(detached);
}

TEST_F(ResourceChainTest, HandlesThatAreNoResourcesAreRefused) {
  openTwoFiles();
  Handle plain = NewHandle(4);
  ReleaseResource(plain);
  EXPECT_EQ(ResError(), resNotFound);
  DetachResource(plain);
  EXPECT_EQ(ResError(), resNotFound);
  // A failed GetResInfo leaves the output variables untouched, so id keeps 99.
  SInt16 id = 99;
  GetResInfo(plain, &id, nullptr, nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(id, 99);
  EXPECT_EQ(HomeResFile(nullptr), -1);
  DisposeHandle(plain);
}

TEST_F(ResourceChainTest, GetResInfoGivesIdTypeAndName) {
  // Negative IDs and names are kept; an entry with no name and no data is allowed.
  openFile("named.rsrc", {{kTest, -12, "A name", bytesOf("x")}, {kTest, 5, "", {}}});
  SInt16 id = 0;
  ResType type = 0;
  Str255 name = {};
  GetResInfo(Get1Resource(kTest, -12), &id, &type, name);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(id, -12);
  EXPECT_EQ(type, kTest);
  EXPECT_EQ(pascalText(name), "A name");
  GetResInfo(Get1Resource(kTest, 5), nullptr, nullptr, name);
  EXPECT_EQ(pascalText(name), "");
}

TEST_F(ResourceChainTest, GetResInfoCutsAnOverlongSystemResourceNameToFit) {
  platform::resources::setSystemResources({{kTest, 1, std::string(300, 'n'), {}}});
  Str255 name;
  GetResInfo(GetResource(kTest, 1), nullptr, nullptr, name);
  // A Str255 length byte holds at most 255, so the 300-character name is cut to 255.
  EXPECT_EQ(pascalText(name), std::string(255, 'n'));
}

TEST_F(ResourceChainTest, IndexedResourcesOfTheCurrentFileComeInIdOrder) {
  // The file order 30, -4, 7 is sorted by ID, giving index 1 = -4, 2 = 7 and 3 = 30. The ONLY
  // entry is not counted.
  openFile("indexed.rsrc", {{kTest, 30, "", bytesOf("30")},
                            {kTest, -4, "", bytesOf("-4")},
                            {kOnly, 1, "", bytesOf("other type")},
                            {kTest, 7, "", bytesOf("7")}});
  EXPECT_EQ(Count1Resources(kTest), 3);
  EXPECT_EQ(Count1Resources(FOUR_CHAR_CODE("none")), 0);
  // Indexes 0 and 4 fall outside 1...3, so they give null and resNotFound.
  const std::pair<SInt16, std::string> cases[] = {{1, "-4"}, {2, "7"}, {3, "30"}, {0, "<null>"}, {4, "<null>"}};
  for (const auto& [index, text] : cases) {
    EXPECT_EQ(contents(Get1IndResource(kTest, index)), text) << "index " << index;
    EXPECT_EQ(ResError(), text == "<null>" ? OSErr(resNotFound) : noErr);
  }
}

TEST_F(ResourceChainTest, OutOfMemoryWhileLoadingGivesMemFullErr) {
  openTwoFiles();
  // Only the next allocation fails. Nothing is cached from the failed load, so the retry succeeds.
  platform::memory::failNextAllocations(1);
  EXPECT_EQ(GetResource(kTest, 1), nullptr);
  EXPECT_EQ(ResError(), memFullErr);
  EXPECT_EQ(contents(GetResource(kTest, 1)), "upper 1");
}

TEST_F(ResourceChainTest, SystemResourcesCanBeReplaced) {
  // The given list replaces the whole system set, so the default itl0 disappears.
  platform::resources::setSystemResources({{kTest, 3, "", bytesOf("system")}});
  openTwoFiles();
  EXPECT_EQ(contents(GetResource(kTest, 3)), "system");
  EXPECT_EQ(GetResource(FOUR_CHAR_CODE("itl0"), 0), nullptr);
  // resetForTests makes the system file current again and brings back the default system
  // resources.
  platform::resources::resetForTests();
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
  EXPECT_NE(GetResource(FOUR_CHAR_CODE("itl0"), 0), nullptr);
  EXPECT_EQ(GetResource(kTest, 3), nullptr);
}

TEST_F(ResourceChainTest, CallsFromManyThreadsSeeAConsistentChain) {
  // TEST 1 exists only in the system set, so every lookup has to pass through whatever files the
  // other threads have open.
  platform::resources::setSystemResources({{kTest, 1, "", bytesOf("system")}});
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  std::filesystem::path path = writeResourceFile("shared.rsrc", {{kOnly, 1, "", bytesOf("file")}});
  std::vector<std::thread> threads;
  // Atomic, because every thread may increment it.
  std::atomic<int> wrong{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        SInt16 refNum = platform::resources::openResourceFile(path);
        Handle h = GetResource(kTest, 1);
        if (refNum <= 0 || !h || contents(h) != "system") ++wrong;
        CloseResFile(refNum);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  // Once all the threads have closed their files, the system file must be current again.
  EXPECT_EQ(CurResFile(), platform::resources::kSystemFileRefNum);
}

}  // namespace
