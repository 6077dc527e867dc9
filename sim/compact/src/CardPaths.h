// How the file commands name what is on the cards: a full path is a drive
// name, a backslash and the path on that drive's card
// ("A:\DCIM\100QUILL\IMG_0001.JPG"); a list is paths one after another, each
// zero-terminated, ended by an empty path. And how the card's answers become
// the camera's status words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CameraState.h"
#include "platform/ByteOrder.h"

namespace sim::compact {

// A zero-terminated path of at most kFilePathMaxChars characters; nothing,
// and the reader failed, otherwise.
std::optional<std::string> readPath(platform::LittleEndianReader& args);
// A path list up to and including its empty path; nothing when a path is too
// long or the list does not end.
std::optional<std::vector<std::string>> readPathList(platform::LittleEndianReader& args);

// The card of a full path's drive and the path on it (a view into the full
// path; empty for the card's root folder).
struct CardPath {
  MemoryCard* card = nullptr;
  std::string_view path;
};
// The card is null when no card has the path's drive.
CardPath resolvePath(CameraState& camera, std::string_view fullPath);
// The card of a path the host wants to change: kStatusCardNotAvailable
// without one, kStatusWriteProtected when its switch is on, else kStatusOk.
std::uint32_t resolveWritable(CameraState& camera, std::string_view fullPath, CardPath& out);

// Reads a path from `args` and finds its file: kStatusOk with *file set, or
// kStatusBadParameter, kStatusCardNotAvailable, kStatusFileNotFound.
std::uint32_t readFileArgument(CameraState& camera, platform::LittleEndianReader& args, const CardFile** file);

// The camera's status word for what the card answered.
std::uint32_t cardStatus(CardResult result);

}  // namespace sim::compact
