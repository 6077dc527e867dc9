/*
 * Parses the path arguments of file commands and maps a full path onto a card and a status word.
 * readPathList calls readPath until it meets an empty path. resolvePath splits a full path at its
 * first separator and looks the drive up on the camera; resolveWritable and readFileArgument build
 * on it. cardStatus turns a card's CardResult into the status word a reply carries.
 */
#include "CardPaths.h"

#include "WireStrings.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {

std::optional<std::string> readPath(platform::LittleEndianReader& args) { return readCString(args, kFilePathMaxChars); }

std::optional<std::vector<std::string>> readPathList(platform::LittleEndianReader& args) {
  std::vector<std::string> paths;
  for (;;) {
    std::optional<std::string> path = readPath(args);
    if (!path) return std::nullopt;
    // The empty path ends the list and is not added, so a list holding only the terminator gives
    // an empty vector. A reader failure anywhere gives nothing, and the paths already read are
    // dropped.
    if (path->empty()) return paths;
    paths.push_back(std::move(*path));
  }
}

CardPath resolvePath(CameraState& camera, std::string_view fullPath) {
  // Only the first separator splits. "A:\DCIM\IMG.JPG" gives drive "A:" and path "DCIM\IMG.JPG". A
  // full path with no separator is all drive, with an empty path, which is the card's root folder.
  std::size_t separator = fullPath.find(kPathSeparator);
  std::string_view drive = fullPath.substr(0, separator);
  std::string_view path = separator == std::string_view::npos ? std::string_view() : fullPath.substr(separator + 1);
  return {camera.findCard(drive), path};
}

std::uint32_t resolveWritable(CameraState& camera, std::string_view fullPath, CardPath& out) {
  out = resolvePath(camera, fullPath);
  if (!out.card) return kStatusCardNotAvailable;
  if (out.card->isWriteProtected()) return kStatusWriteProtected;
  return kStatusOk;
}

std::uint32_t readFileArgument(CameraState& camera, platform::LittleEndianReader& args, const CardFile** file) {
  std::optional<std::string> path = readPath(args);
  if (!path) return kStatusBadParameter;
  CardPath where = resolvePath(camera, *path);
  if (!where.card) return kStatusCardNotAvailable;
  *file = where.card->findFile(where.path);
  return *file ? kStatusOk : kStatusFileNotFound;
}

std::uint32_t cardStatus(CardResult result) {
  switch (result) {
    case CardResult::ok:
      return kStatusOk;
    case CardResult::notFound:
      return kStatusFileNotFound;
    case CardResult::noParent:
      return kStatusParentFolderUnknown;
    case CardResult::nameTaken:
    case CardResult::notEmpty:
      return kStatusObjectRefused;
    case CardResult::full:
      return kStatusCardFull;
    case CardResult::beyondEnd:
      return kStatusBadParameter;
  }
  // Reached only for a value outside the listed enumerators.
  return kStatusBadParameter;
}

}  // namespace sim::compact
