// The Resource Manager's calls: each takes the one lock, works on the chain
// and records its status for ResError().
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "MacMemory.h"
#include "ResourceChain.h"
#include "ResourceFileCache.h"
#include "ResourceFileReading.h"
#include "Resources.h"
#include "platform/files/FileLocations.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/resources/StringList.h"

namespace platform::resources {
namespace {

// The types that GetIndString and GetString look up. 255 is the most a Pascal string can hold,
// because its length lives in one byte.
constexpr ResType kStringListType = FOUR_CHAR_CODE("STR#");
constexpr ResType kStringType = FOUR_CHAR_CODE("STR ");
constexpr std::size_t kMaxPascalLength = 255;

// The process-wide state. The mutex guards the chain, which starts holding only the default system
// resources.
struct Manager {
  std::mutex mutex;
  ResourceChain chain{defaultSystemResources()};
  // Written under the lock; read without it by ResError().
  std::atomic<OSErr> error{noErr};
};

// A function-local static, so it is built on the first call, and C++ makes that first construction
// thread-safe.
Manager& manager() {
  static Manager m;
  return m;
}

// The chain, locked for as long as the object lives.
class LockedChain {
 public:
  // manager_ is declared before guard_, so it is bound first and guard_ can lock its mutex. The
  // lock is held until the LockedChain is destroyed.
  LockedChain() : manager_(manager()), guard_(manager_.mutex) {}
  ResourceChain* operator->() { return &manager_.chain; }
  ResourceChain& operator*() { return manager_.chain; }
  // A relaxed store is enough, since ResError() needs only the last value and never orders other
  // memory by it.
  void setError(OSErr error) { manager_.error.store(error, std::memory_order_relaxed); }

 private:
  Manager& manager_;
  std::lock_guard<std::mutex> guard_;
};

// noErr when `ok`, else `failure`.
OSErr statusOf(bool ok, OSErr failure) { return ok ? noErr : failure; }

// The handle of a found resource, with the status for ResError().
Handle handleOrError(LockedChain& chain, std::optional<ResourceChain::Location> where) {
  // A lookup that found nothing sets resNotFound and returns null.
  if (!where) {
    chain.setError(resNotFound);
    return nullptr;
  }
  // A found resource whose handle comes back null reports memFullErr.
  Handle h = chain->handle(*where);
  chain.setError(statusOf(h != nullptr, memFullErr));
  return h;
}

// currentFileOnly is what separates Get1Resource (current file only) from GetResource (the whole
// chain).
Handle getResource(ResType type, SInt16 id, bool currentFileOnly) {
  LockedChain chain;
  return handleOrError(chain, chain->find(type, id, currentFileOnly));
}

// Names given to setSystemResources are not length-checked: cut at 255.
void copyToPascal(std::span<const UInt8> text, unsigned char* out) {
  // A 300-byte name gives a length byte of 255 and copies 255 bytes, so `out` must have room for
  // 256.
  std::size_t length = std::min<std::size_t>(text.size(), kMaxPascalLength);
  out[0] = UInt8(length);
  std::memcpy(out + 1, text.data(), length);
}

}  // namespace

namespace {

// Puts a file that was read with status `err` on the chain.
SInt16 openRead(OSErr err, OpenResourceFile::SortedResources resources) {
  // Taken only after the file has been read, so reading from disk never holds the chain's lock.
  LockedChain chain;
  if (err != noErr) {
    chain.setError(err);
    return -1;
  }
  // A refNum of 0 means the chain took no more files. That reports tmfoErr, and callers get -1.
  SInt16 refNum = chain->open(std::move(resources));
  chain.setError(statusOf(refNum != 0, tmfoErr));
  return refNum ? refNum : -1;
}

}  // namespace

SInt16 openResourceFile(const std::filesystem::path& path) {
  std::vector<Resource> resources;
  // The resources are sorted only when the read succeeded; on failure openRead gets null and
  // records `err`.
  OSErr err = readResourceFile(path, resources);
  return openRead(err, err == noErr ? sortedResources(std::move(resources)) : nullptr);
}

SInt16 openKeptResourceFile(const std::filesystem::path& path) {
  OpenResourceFile::SortedResources resources;
  // Kept files come from the cache rather than a fresh read; the cache's status passes straight to
  // ResError().
  OSErr err = cachedResourceFile(path, resources);
  return openRead(err, std::move(resources));
}

SInt16 openResourcesForTests(std::vector<Resource> resources) {
  return openRead(noErr, sortedResources(std::move(resources)));
}

void setSystemResources(std::vector<Resource> resources) {
  LockedChain chain;
  chain->replaceSystemResources(std::move(resources));
}

std::size_t openResourceFiles() {
  LockedChain chain;
  return chain->openFiles();
}

void resetForTests() {
  // The cache is emptied before the lock is taken. Then a new chain replaces every open file, and
  // the error is cleared.
  forgetCachedResourceFiles();
  LockedChain chain;
  *chain = ResourceChain(defaultSystemResources());
  chain.setError(noErr);
}

std::size_t keptResourceFileReads() { return cachedResourceFileReads(); }

}  // namespace platform::resources

using platform::resources::copyToPascal;
using platform::resources::getResource;
using platform::resources::handleOrError;
using platform::resources::kStringListType;
using platform::resources::kStringType;
using platform::resources::LockedChain;
using platform::resources::ResourceChain;
using platform::resources::statusOf;

SInt16 FSpOpenResFile(const FSSpec* spec, SInt8 /*permission*/) {
  std::string path;
  // A null spec reports paramErr, and a path that cannot be made reports pathOfSpec's error; both
  // return -1.
  OSErr err = spec ? platform::files::pathOfSpec(*spec, path) : OSErr(paramErr);
  if (err != noErr) {
    // This temporary locks just long enough to record the error.
    LockedChain().setError(err);
    return -1;
  }
  return platform::resources::openResourceFile(path);
}

void CloseResFile(SInt16 refNum) {
  LockedChain chain;
  chain.setError(chain->close(refNum));
}

// The temporary holds the lock only for this expression. It leaves ResError() unchanged.
SInt16 CurResFile() { return LockedChain()->current(); }

void UseResFile(SInt16 refNum) {
  LockedChain chain;
  chain.setError(chain->use(refNum));
}

SInt16 HomeResFile(Handle theResource) {
  LockedChain chain;
  auto where = chain->home(theResource);
  chain.setError(statusOf(where.has_value(), resNotFound));
  // Gives the refNum of the file that holds the handle, or -1 with resNotFound.
  return where ? where->file->refNum() : -1;
}

// Reads without the lock, so it shows the status of whichever call stored last.
OSErr ResError() { return platform::resources::manager().error.load(std::memory_order_relaxed); }

Handle GetResource(ResType theType, SInt16 theID) { return getResource(theType, theID, false); }

Handle Get1Resource(ResType theType, SInt16 theID) { return getResource(theType, theID, true); }

SInt16 Count1Resources(ResType theType) {
  LockedChain chain;
  chain.setError(noErr);
  // The count is capped so the cast cannot wrap; 40000 matches return 32767.
  return SInt16(std::min<std::size_t>(chain->currentFile().count(theType), std::numeric_limits<SInt16>::max()));
}

Handle Get1IndResource(ResType theType, SInt16 index) {
  LockedChain chain;
  auto& file = chain->currentFile();
  auto found = file.findIndexed(theType, index);
  // No match at `index` in the current file reports resNotFound through handleOrError.
  if (!found) return handleOrError(chain, std::nullopt);
  return handleOrError(chain, ResourceChain::Location{&file, *found});
}

void ReleaseResource(Handle theResource) {
  LockedChain chain;
  chain.setError(chain->release(theResource));
}

void DetachResource(Handle theResource) {
  LockedChain chain;
  chain.setError(chain->detach(theResource));
}

void GetResInfo(Handle theResource, SInt16* theID, ResType* theType, Str255 name) {
  LockedChain chain;
  auto where = chain->home(theResource);
  chain.setError(statusOf(where.has_value(), resNotFound));
  if (!where) return;
  // Every out-parameter may be null and is then skipped; the name is cut to 255 bytes.
  const auto& r = where->file->resource(where->index);
  if (theID) *theID = r.id;
  if (theType) *theType = r.type;
  if (name) copyToPascal({reinterpret_cast<const UInt8*>(r.name.data()), r.name.size()}, name);
}

void GetIndString(Str255 theString, SInt16 strListID, SInt16 index) {
  // The string is emptied first so every failure leaves it empty. A null buffer returns without
  // touching ResError().
  if (!theString) return;
  theString[0] = 0;
  LockedChain chain;
  auto where = chain->find(kStringListType, strListID, false);
  chain.setError(statusOf(where.has_value(), resNotFound));
  if (!where) return;
  // A list that exists but has no item at `index` leaves the string empty, with ResError() still
  // noErr.
  auto item = platform::resources::stringListItem(where->file->resource(where->index).data, index);
  if (item) copyToPascal(*item, theString);
}

StringHandle GetString(SInt16 stringID) {
  LockedChain chain;
  auto where = chain->find(kStringType, stringID, false);
  if (where) {
    const auto& data = where->file->resource(where->index).data;
    // A STR resource needs its length byte plus that many bytes. For data {5,'a','b'}, 5+1 > 3, so
    // it counts as not found and reports resNotFound.
    if (data.empty() || std::size_t(data[0]) + 1 > data.size()) where.reset();
  }
  return reinterpret_cast<StringHandle>(handleOrError(chain, where));
}
