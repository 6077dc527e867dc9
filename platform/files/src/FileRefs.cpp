// References to existing items. An FSRef holds a tag and the item's
// normalised spec; it lives in memory only.
#include <cstring>

#include "Files.h"
#include "platform/files/FileLocations.h"
#include "platform/files/ItemLook.h"

namespace platform::files {
namespace {

constexpr UInt32 kRefTag = FOUR_CHAR_CODE("fref");
constexpr std::size_t kRefSpecOffset = sizeof kRefTag;
// The ref's hidden bytes hold the tag first and then a copy of the spec, and the assert keeps both
// inside FSRef.
static_assert(kRefSpecOffset + sizeof(FSSpec) <= sizeof(FSRef::hidden));

OSErr requireItem(const std::string& path) {
  ItemLook look;
  return lookAtItem(path, true, false, look);
}

}  // namespace

OSErr pathOfRef(const FSRef& ref, std::string& path) {
  UInt32 tag = 0;
  std::memcpy(&tag, ref.hidden, sizeof tag);
  // A ref without the tag gets paramErr; one whose item is gone since it was made fails as
  // lookAtItem does.
  if (tag != kRefTag) return paramErr;
  FSSpec spec;
  std::memcpy(&spec, ref.hidden + kRefSpecOffset, sizeof spec);
  if (OSErr err = pathOfSpec(spec, path)) return err;
  return requireItem(path);
}

}  // namespace platform::files

using namespace platform::files;

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
  if (source == nullptr || newRef == nullptr) return paramErr;
  std::string path;
  if (OSErr err = pathOfSpec(*source, path)) return err;
  if (OSErr err = requireItem(path)) return err;
  FSSpec spec;
  // The spec stored is rebuilt from the resolved path, so the ref keeps the item's normalised spec
  // rather than the caller's.
  if (OSErr err = specForPath(path, spec)) return err;
  *newRef = FSRef{};
  std::memcpy(newRef->hidden, &kRefTag, sizeof kRefTag);
  std::memcpy(newRef->hidden + kRefSpecOffset, &spec, sizeof spec);
  return noErr;
}
