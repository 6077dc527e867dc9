#include "Browser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/PascalString.h"
#include "platform/events/Input.h"

namespace platform::navigation {
namespace {

// Catalogue information of folder dirID itself (index -1), with its name.
bool folderInfo(SInt16 vRefNum, SInt32 dirID, CInfoPBRec& info, Str63 name) {
  info = {};
  name[0] = 0;
  info.dirInfo.ioNamePtr = name;
  info.dirInfo.ioVRefNum = vRefNum;
  info.dirInfo.ioDrDirID = dirID;
  info.dirInfo.ioFDirIndex = -1;
  return PBGetCatInfoSync(&info) == noErr;
}

}  // namespace

Browser::Browser(SInt16 vRefNum, SInt32 dirID, Filters filters) : vRefNum_(vRefNum), dirID_(dirID), filters_(filters) {}

void Browser::enter(SInt32 dirID) {
  dirID_ = dirID;
  read();
}

FSSpec Browser::specOf(const std::string& name) const {
  FSSpec spec{vRefNum_, dirID_, {}};
  setPascal(spec.name, name);
  return spec;
}

int Browser::indexOf(const std::string& name) const {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  return found == entries_.end() ? -1 : int(found - entries_.begin());
}

std::vector<std::pair<SInt32, std::string>> Browser::ancestors() const {
  std::vector<std::pair<SInt32, std::string>> chain;
  SInt32 dirID = dirID_;
  while (dirID != fsRtParID && chain.size() < 256) {
    CInfoPBRec info;
    Str63 name;
    if (!folderInfo(vRefNum_, dirID, info, name)) break;
    chain.emplace_back(dirID, pascalToString(name));
    dirID = info.dirInfo.ioDrParID;
  }
  return chain;
}

void Browser::read() {
  entries_.clear();
  // A folder that may not be looked at shows nothing.
  CInfoPBRec folder;
  Str63 folderName;
  if (!folderInfo(vRefNum_, dirID_, folder, folderName)) return;
  // Stopping (another thread asking for input) ends the listing, so that the
  // dialog goes on to what is asked of it.
  const std::uint64_t asked = events::timesInputAskedAgain();
  // The catalogue's index is 16 bits: items past the last it can name are
  // not shown.
  for (SInt32 index = 1; index <= std::numeric_limits<SInt16>::max(); ++index) {
    if (events::timesInputAskedAgain() != asked) break;
    CInfoPBRec info{};
    Str63 name{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioVRefNum = vRefNum_;
    info.hFileInfo.ioDirID = dirID_;
    info.hFileInfo.ioFDirIndex = SInt16(index);
    const OSErr err = PBGetCatInfoSync(&info);
    // fnfErr: past the last item. An item the File Manager will not look at
    // (a link its rule does not follow) is not shown.
    if (err == permErr) continue;
    if (err != noErr) break;
    Entry entry;
    entry.name = pascalToString(name);
    entry.isFolder = (info.hFileInfo.ioFlAttrib & kioFlAttribDirMask) != 0;
    entry.dirID = entry.isFolder ? info.dirInfo.ioDrDirID : 0;
    if (!entry.isFolder) entry.finderInfo = info.hFileInfo.ioFlFndrInfo;
    if (shows(entry)) entries_.push_back(std::move(entry));
  }
}

bool Browser::shows(const Entry& entry) const {
  if (!entry.isFolder && filters_.typeList && *filters_.typeList) {
    const NavTypeList& list = **filters_.typeList;
    const OSType* types = list.osType;
    if (list.osTypeCount > 0 &&
        std::find(types, types + list.osTypeCount, entry.finderInfo.fdType) == types + list.osTypeCount)
      return false;
  }
  if (!filters_.objectFilter) return true;
  FSSpec spec = specOf(entry.name);
  AEDesc item{typeNull, nullptr};
  if (AECreateDesc(typeFSS, &spec, sizeof(spec), &item) != noErr) return true;
  NavFileOrFolderInfo info{};
  info.isFolder = entry.isFolder;
  info.visible = true;
  if (entry.isFolder)
    info.fileAndFolder.folderInfo.readable = true;
  else
    info.fileAndFolder.fileInfo.finderInfo = entry.finderInfo;
  bool show = filters_.objectFilter(&item, &info, filters_.callBackUD, kNavFilteringBrowserList);
  AEDisposeDesc(&item);
  return show;
}

}  // namespace platform::navigation
