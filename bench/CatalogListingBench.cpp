// A folder's listing as the open and save dialogs make it: the catalogue
// asked for item 1, 2, 3, ... of a folder of 50,000 files, up to the last
// item its 16-bit index names (32,767), each with its catalogue
// information; beside it the floor, the folder read once (readdir, no
// look at any item), in the same iterations. The counters are the median
// of the iterations' ratios and of each side's time. The folder is made in
// a new folder in the current one.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Files.h"
#include "Median.h"
#include "SecondsPerCall.h"
#include "platform/files/FileLocations.h"

namespace camlink::bench {
namespace {

constexpr int kFiles = 50'000;

// The folder's ID, or 0 when it could not be made.
SInt32 makeFolderOfFiles(const std::filesystem::path& folder) {
  for (int number = 0; number < kFiles; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", number);
    const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    ::close(fd);
  }
  FSSpec spec{};
  if (platform::files::specForPath(folder.string(), spec) != noErr) return 0;
  CInfoPBRec info{};
  info.dirInfo.ioNamePtr = spec.name;
  info.dirInfo.ioDrDirID = spec.parID;
  if (PBGetCatInfoSync(&info) != noErr) return 0;
  return info.dirInfo.ioDrDirID;
}

// Items listed by index, as the dialogs list a folder.
std::size_t listByIndex(SInt32 folder) {
  std::size_t listed = 0;
  for (SInt32 index = 1; index <= std::numeric_limits<SInt16>::max(); ++index) {
    Str63 name{};
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = folder;
    info.hFileInfo.ioFDirIndex = SInt16(index);
    if (PBGetCatInfoSync(&info) != noErr) break;
    ++listed;
  }
  return listed;
}

// The folder's entries read once.
std::size_t readOnce(const std::filesystem::path& folder) {
  std::size_t read = 0;
  DIR* items = ::opendir(folder.c_str());
  if (items == nullptr) return 0;
  while (::readdir(items) != nullptr) ++read;
  ::closedir(items);
  return read;
}

void BM_FolderListedByIndexAgainstReadOnce(benchmark::State& state) {
  char pattern[] = "bench-catalog-listing-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no folder for the files");
  const std::filesystem::path folder = std::filesystem::absolute(pattern);
  const SInt32 id = makeFolderOfFiles(folder);
  if (id == 0) {
    std::filesystem::remove_all(folder);
    return state.SkipWithError("the folder of files could not be made");
  }
  bool cameShort = false;
  std::vector<double> ratios, listedSeconds, readSeconds;
  for (auto _ : state) {
    const double listed = secondsPerCall(1, [&] { cameShort |= listByIndex(id) != std::size_t(32'767); });
    const double read = secondsPerCall(1, [&] { cameShort |= readOnce(folder) < std::size_t(kFiles); });
    ratios.push_back(listed / read);
    listedSeconds.push_back(listed);
    readSeconds.push_back(read);
  }
  std::filesystem::remove_all(folder);
  if (cameShort) return state.SkipWithError("a listing came short");
  state.counters["listed_per_read_once"] = median(ratios);
  state.counters["ms_listed_by_index"] = median(listedSeconds) * 1e3;
  state.counters["ms_read_once"] = median(readSeconds) * 1e3;
}
BENCHMARK(BM_FolderListedByIndexAgainstReadOnce)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
