// How the demo's steps tell what happens: lines on one output, sizes and
// camera times in words, failures with their status, and the loops that
// move a whole stream in blocks with its progress.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace sim::demo {

class Report {
 public:
  explicit Report(std::FILE* out) : out_(out) {}

  // printf to the output.
  [[gnu::format(printf, 2, 3)]] void say(const char* format, ...);
  // True when status is 0; otherwise says which step failed with what.
  bool check(const char* step, SInt32 status);

 private:
  std::FILE* out_;
};

// "412 KB", "63.5 MB".
std::string sizeText(std::uint64_t bytes);
// A camera time (seconds since 1970, local) as "2025-07-01 07:20:00".
std::string cameraTimeText(UInt32 cameraSeconds);

// One call of a block transfer: up to *size bytes into data; *size receives
// what came, *total the stream's length, *offset the bytes delivered so far.
using BlockCall = std::function<SInt32(UInt8* data, SInt32* size, SInt32* total, SInt32* offset)>;
// Calls `call` until the whole stream has come into `whole`, saying how far
// it got after each block on one line that starts with `what`.
bool receiveWhole(Report& report, const char* what, const BlockCall& call, std::vector<UInt8>& whole);

// One call of an outward block transfer: *size bytes of data at `offset`;
// *size receives what the camera took.
using SendCall = std::function<SInt32(const UInt8* data, SInt32 offset, SInt32* size)>;
// Sends `whole` in blocks through `call`, with the same progress line.
bool sendWhole(Report& report, const char* what, const SendCall& call, const std::vector<UInt8>& whole);

}  // namespace sim::demo
