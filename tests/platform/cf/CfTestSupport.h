// Helpers of the CoreFoundation tests: owned references, temporary
// directories, and a fixture that leaves no platform state behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "CoreFoundation/CoreFoundation.h"
#include "ScratchBesideProgram.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"

namespace cftest {

// Releases the reference it holds when it goes.
template <class Ref>
class Owned {
 public:
  explicit Owned(Ref ref = nullptr) : ref_(ref) {}
  ~Owned() {
    if (ref_) CFRelease(ref_);
  }
  Owned(Owned&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Ref get() const { return ref_; }
  operator Ref() const { return ref_; }

 private:
  Ref ref_;
};

inline Owned<CFStringRef> makeString(const char* utf8) {
  return Owned<CFStringRef>(CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8));
}

// A directory of its own that bundles may be loaded from, removed with its
// contents.
using TempDirectory = testsupport::ScratchBesideProgram;

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Every test starts with real time, no run loops, no bundles and no bundle settings.
class CfTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

}  // namespace cftest
