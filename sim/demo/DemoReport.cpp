/*
 * Carries the demo's report output and block-transfer loops. Report writes printf-style lines and
 * turns nonzero statuses into failure lines. sizeText and cameraTimeText put sizes and camera
 * times into words. receiveWhole and sendWhole call a transfer callable block by block, growing or
 * walking the buffer. After each block they add a percentage to the same line, and a failed status
 * or an empty block ends the transfer.
 */
#include "DemoReport.h"

#include <algorithm>
#include <cstdarg>

#include "DateTimeUtils.h"
#include "tools/RemoteAPITools.h"

namespace sim::demo {
namespace {

// The library's transfer block: what a host asks for in each call.
constexpr SInt32 kBlockBytes = 0xFE00;

void sayProgress(Report& report, SInt32 done, SInt32 total) {
  // The product is taken in 64 bits so done * 100 cannot overflow SInt32 for large streams;
  // callers keep total above zero.
  report.say(" %d%%", int(std::int64_t(done) * 100 / total));
}

}  // namespace

void Report::say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(out_, format, args);
  va_end(args);
  // Flushing after each piece makes progress figures show as they happen, not when the buffer
  // fills.
  std::fflush(out_);
}

bool Report::check(const char* step, SInt32 status) {
  if (status == 0) return true;
  // The status is printed both signed and as eight hex digits, since a negative status reads as
  // 0xFFFF....
  say("\n  %s failed: status %d (0x%08X)\n", step, int(status), unsigned(status));
  return false;
}

std::string sizeText(std::uint64_t bytes) {
  char text[32];
  // Below 1 MiB the size is rounded to whole KB: 1536 bytes gives (1536 + 512) / 1024 = 2 KB, and
  // above it one decimal of MB is shown.
  if (bytes < (1u << 20))
    std::snprintf(text, sizeof text, "%llu KB", (unsigned long long)((bytes + 512) / 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(1u << 20));
  return text;
}

std::string cameraTimeText(UInt32 cameraSeconds) {
  DateTimeRec date{};
  // Camera seconds are converted to the host clock's epoch first, so SecondsToDate can split them
  // into a date.
  SecondsToDate(camlink::ChangeDateTimeDEToToolBox(cameraSeconds), &date);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                date.minute, date.second);
  return text;
}

bool receiveWhole(Report& report, const char* what, const BlockCall& call, std::vector<UInt8>& whole) {
  report.say("%s", what);
  whole.clear();
  SInt32 offset = 0, total = 0;
  do {
    std::size_t at = whole.size();
    // The buffer grows by a full block before the call, and is then shrunk to the size that
    // actually came.
    whole.resize(at + std::size_t(kBlockBytes));
    SInt32 size = kBlockBytes;
    if (!report.check("the transfer", call(whole.data() + at, &size, &total, &offset))) return false;
    whole.resize(at + std::size_t(size));
    // A zero total means the stream is empty; stopping here keeps sayProgress from dividing by
    // zero.
    if (total == 0) break;  // an empty stream
    if (size <= 0) {
      report.say("\n  the camera sent nothing more at %d of %d bytes\n", offset, total);
      return false;
    }
    sayProgress(report, offset, total);
  } while (offset < total);
  report.say(", %s\n", sizeText(whole.size()).c_str());
  return true;
}

bool sendWhole(Report& report, const char* what, const SendCall& call, const std::vector<UInt8>& whole) {
  report.say("%s", what);
  auto total = SInt32(whole.size());
  SInt32 done = 0;
  while (done < total) {
    // Each send asks for a full block or what remains: for 70000 bytes, 65024 and then 4976.
    SInt32 size = std::min(kBlockBytes, total - done);
    if (!report.check("the transfer", call(whole.data() + done, done, &size))) return false;
    if (size <= 0) {
      report.say("\n  the camera took nothing at %d of %d bytes\n", done, total);
      return false;
    }
    // Progress advances by what the camera took, which may be less than was offered.
    done += size;
    sayProgress(report, done, total);
  }
  report.say(", %s\n", sizeText(whole.size()).c_str());
  return true;
}

}  // namespace sim::demo
