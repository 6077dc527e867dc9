// Where a compact camera's download spends its time, layer by layer, in one
// run: the same file fetched in the library's 0xFE00-byte blocks through each
// layer in turn, from the bottom up, each one adding its own cost:
//   BM_Bus        the camera's data-in stream read off the virtual bus
//                 straight into the blocks (the emulated camera's production
//                 and the bus's copy)
//   BM_Transport  the transport's stream bookkeeping (QLUSBSGetFile), on the
//                 calling thread
//   BM_TaskHop    each block posted to a command task of its own
//                 (QLUSBGetFile_Cmd)
//   BM_APILayer   the remote-API layer's call (APIGetFile)
//   BM_Qll        qllGetFile through camlink's bundle, into a stream that
//                 takes the bytes without keeping them
//   BM_HostCopy   qllGetFile into the host's memory stream (its copy)
// and, for comparison, BM_PtpHostCopy: the same whole qllGetFile from the
// emulated PTP camera.
// Every iteration times a memcpy of the same bytes in the same blocks right
// before the download, so that both see the same machine: per_memcpy is the
// median over iterations of the download's speed as a share of memcpy's, and
// block_us the download's median time per block.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "DownloadMeasure.h"
#include "HostStreams.h"
#include "Median.h"
#include "OpenCompactCamera.h"
#include "OpenQllHost.h"
#include "remote/FileCommands.h"
#include "remote/RemoteAPI.h"
#include "usb/CompactCommand.h"

namespace camlink::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr const char* kCardFile = "DCIM\\100QUILL\\IMG_0001.JPG";

double secondsOf(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// memcpy of `from` into `to` in the library's blocks.
void copyInBlocks(const std::vector<UInt8>& from, std::vector<UInt8>& to) {
  for (size_t at = 0; at < from.size(); at += kDownloadCallBytes) {
    size_t length = std::min<size_t>(kDownloadCallBytes, from.size() - at);
    std::memcpy(to.data() + at, from.data() + at, length);
    benchmark::ClobberMemory();
  }
}

// Runs download() once per iteration, each after a memcpy of the same bytes,
// and reports the medians. download() is false on any failure; the bytes it
// delivered, result(), are checked after the first and the last run.
void measureLayer(benchmark::State& state, size_t size, const std::function<bool()>& download,
                  const std::function<const std::vector<UInt8>&()>& result) {
  const std::vector<UInt8> expected = pattern(size);
  std::vector<UInt8> copy(size);
  // The first run brings every buffer in; it is not counted.
  if (!download() || result() != expected) return state.SkipWithError("download failed");
  std::vector<double> shares, blockSeconds;
  const double blocks = double((size + kDownloadCallBytes - 1) / kDownloadCallBytes);
  for (auto _ : state) {
    auto start = Clock::now();
    copyInBlocks(expected, copy);
    auto copied = Clock::now();
    bool ok = download();
    auto done = Clock::now();
    if (!ok) return state.SkipWithError("download failed");
    state.SetIterationTime(secondsOf(done - copied));
    shares.push_back(secondsOf(copied - start) / secondsOf(done - copied));
    blockSeconds.push_back(secondsOf(done - copied) / blocks);
  }
  if (result() != expected) return state.SkipWithError("the file came wrong");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  state.counters["per_memcpy"] = median(shares);
  state.counters["block_us"] = median(blockSeconds) * 1e6;
}

// measureLayer for a layer that fetches blocks with
// getBlock(data, &length, &total, &offset) into `file`.
template <class GetBlock>
void downloadLayer(benchmark::State& state, std::vector<UInt8>& file, GetBlock getBlock) {
  measureLayer(
      state, file.size(), [&file, getBlock] { return downloadWhole(file, getBlock); },
      [&file]() -> const std::vector<UInt8>& { return file; });
}

// The compact camera opened as a session of the remote-API layer, its card
// holding the pattern file of `size` bytes.
class CameraWithFile {
 public:
  explicit CameraWithFile(size_t size) : file(size), card_("A:\\", size + (1 << 20)) {
    card_.addFolder("DCIM\\100QUILL");
    card_.addFile(kCardFile, pattern(size));
    if (open_.ok()) open_.camera().insertCard(card_);
  }
  bool ok() const { return open_.ok(); }
  // Where the downloads land.
  std::vector<UInt8> file;

 private:
  OpenCompactCamera open_{OpenThrough::remoteAPI};
  sim::compact::MemoryCard card_;
};

// The arguments of the download command: whole file, the block, the path.
UInt32 writeGetFileArguments() {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  args.u32(kGetWholeFile);
  args.u32(UInt32(kDownloadCallBytes));
  args.bytes(std::span(reinterpret_cast<const UInt8*>(kPath), std::strlen(kPath) + 1));
  return UInt32(args.position());
}

void BM_Bus(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  CameraWithFile camera(size);
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  QLUSBInterfaceHandle intf = GetThisInterface();
  std::vector<UInt8>& file = camera.file;
  measureLayer(state, size, [intf, &file] {
    UInt32 total = 0;
    if (QLUSBDataInStart(intf, kMsgGetFile, 0, writeGetFileArguments(), &total) != 0 || total != file.size())
      return false;
    // The transport's thinnest read: one bulk-in read straight into the block.
    for (size_t at = 0; at < file.size();) {
      UInt32 copied = 0;
      size_t length = std::min<size_t>(kDownloadCallBytes, file.size() - at);
      if (QLUSBDataInPiece(intf, std::span(file.data() + at, length), &total, &copied) != 0 || copied == 0)
        return false;
      at += copied;
    }
    return true;
  }, [&file]() -> const std::vector<UInt8>& { return file; });
}

void BM_Transport(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  CameraWithFile camera(size);
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  QLUSBInterfaceHandle intf = GetThisInterface();
  downloadLayer(state, camera.file, [intf](UInt8* data, SInt32* length, SInt32* total, SInt32* offset) {
    return QLUSBSGetFile(intf, kPath, data, length, total, offset, kGetWholeFile);
  });
}

void BM_TaskHop(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  CameraWithFile camera(size);
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  downloadLayer(state, camera.file, [](UInt8* data, SInt32* length, SInt32* total, SInt32* offset) {
    return QLUSBGetFile_Cmd(kPath, data, length, total, offset, kGetWholeFile);
  });
}

void BM_APILayer(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  CameraWithFile camera(size);
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  downloadLayer(state, camera.file, [](UInt8* data, SInt32* length, SInt32* total, SInt32* offset) {
    return APIGetFile(kPath, data, length, total, offset);
  });
}

// A host stream that takes every block without keeping it, so that a qll
// download costs no host copy; the last block's bytes are kept to be checked.
class TakingStream : public sim::host::StreamEnd {
 public:
  explicit TakingStream(std::vector<UInt8>& file) : file_(file) {}
  qlError open(UInt16) override {
    taken_ = 0;
    return 0;
  }
  qlError write(const void* buffer, UInt32* size) override {
    if (taken_ + *size > file_.size()) return sim::host::kHostIOError;
    // Only the first bytes of each block are written down: enough to see
    // every block arrive in order, without copying the block.
    std::memcpy(file_.data() + taken_, buffer, std::min<UInt32>(*size, kMarkBytes));
    taken_ += *size;
    return 0;
  }
  size_t taken() const { return taken_; }

 private:
  static constexpr UInt32 kMarkBytes = 16;
  std::vector<UInt8>& file_;
  size_t taken_ = 0;
};

void BM_Qll(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  OpenHost host(size);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  // The bytes the stream does not write down are the pattern's.
  std::vector<UInt8> file = pattern(size);
  measureLayer(
      state, size,
      [&] {
        TakingStream stream(file);
        qllStream record = stream.record(kStreamProgressNever);
        return host.qll.qllGetFile(host.connH, kQllFilePath, &record) == 0 && stream.taken() == size;
      },
      [&file]() -> const std::vector<UInt8>& { return file; });
}

// qllGetFile of `path` from a camera of `kind` into the host's memory stream.
void measureHostCopy(benchmark::State& state, QllCamera kind, const char* path) {
  const size_t size = size_t(state.range(0));
  OpenHost host(size, kind);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  sim::host::MemoryStream sink;
  sink.data.reserve(size);
  measureLayer(
      state, size,
      [&] {
        sink.data.clear();
        qllStream record = sink.record(kStreamProgressNever);
        return host.qll.qllGetFile(host.connH, path, &record) == 0 && sink.data.size() == size;
      },
      [&sink]() -> const std::vector<UInt8>& { return sink.data; });
}

void BM_HostCopy(benchmark::State& state) { measureHostCopy(state, QllCamera::compact, kQllFilePath); }
void BM_PtpHostCopy(benchmark::State& state) { measureHostCopy(state, QllCamera::ptp, kQllPtpFilePath); }

void layerArguments(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 20)->Arg(16 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Bus)->Apply(layerArguments);
BENCHMARK(BM_Transport)->Apply(layerArguments);
BENCHMARK(BM_TaskHop)->Apply(layerArguments);
BENCHMARK(BM_APILayer)->Apply(layerArguments);
BENCHMARK(BM_Qll)->Apply(layerArguments);
BENCHMARK(BM_HostCopy)->Apply(layerArguments);
BENCHMARK(BM_PtpHostCopy)->Apply(layerArguments);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
