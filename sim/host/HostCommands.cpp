// The subcommands that read and change the camera's cards and settings.
#include <cstring>
#include <ctime>
#include <string>

#include "HostSession.h"
#include "HostStreams.h"
#include "ProgressRecords.h"

namespace sim::host {
namespace {

// Setting tags of qllReadSetting.
constexpr UInt32 kTagOwnerName = 2;
constexpr UInt32 kTagDateTime = 3;
constexpr UInt32 kTagFirmwareVersion = 5;
constexpr UInt32 kTagBatteryStatus = 6;
// The platform's seconds (since 1904) of 1970-01-01.
constexpr UInt32 kMacSecondsAt1970 = 2082844800;
// A compact camera's listing entry: attributes u16, size u32, time u32
// (camera seconds since 1970), the zero-terminated name.
constexpr std::size_t kEntryHeadBytes = 10;
constexpr UInt16 kEntryIsFolder = 0x10;
constexpr const char* kEnterFolder = ".\\";
constexpr const char* kLeaveFolder = "..";
// A reflex driver's listing entry: folder flag u8, size u32, the name.
constexpr std::size_t kReflexEntryHeadBytes = 5;
constexpr UInt8 kListingDepth = 1;
// A volume entry: hardware type u16, removable u16, total u32, free u32, name.
constexpr std::size_t kVolumeHeadBytes = 12;

struct ClockSetting {
  UInt32 cameraTime;
  SInt32 timeZone;
  SInt32 timeZoneInfo;
};

template <class T>
T valueAt(const std::vector<UInt8>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::string sizeText(UInt32 bytes) {
  char text[32];
  if (bytes >= 10u << 20) {
    std::snprintf(text, sizeof text, "%u MB", unsigned(bytes >> 20));
  } else if (bytes >= 10u << 10) {
    std::snprintf(text, sizeof text, "%u KB", unsigned(bytes >> 10));
  } else {
    std::snprintf(text, sizeof text, "%u bytes", unsigned(bytes));
  }
  return text;
}

std::string timeText(std::time_t seconds) {
  char text[32];
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// A string of `bytes` ending within them, or "" when none ends there.
std::string stringAt(const std::vector<UInt8>& bytes, std::size_t offset) {
  if (offset >= bytes.size()) return {};
  const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
  std::size_t length = strnlen(text, bytes.size() - offset);
  return length < bytes.size() - offset ? std::string(text, length) : std::string();
}

bool printVolumes(Session& session) {
  MemoryStream volumes;
  qllStream stream = volumes.record();
  if (!session.check("listing the cards", session.qll.qllGetVols(session.connH, &stream))) return false;
  if (volumes.data.size() < sizeof(UInt32)) return true;
  UInt32 count = valueAt<UInt32>(volumes.data, 0);
  std::size_t at = sizeof count;
  for (UInt32 index = 0; index < count && at + kVolumeHeadBytes < volumes.data.size(); ++index) {
    std::string name = stringAt(volumes.data, at + kVolumeHeadBytes);
    std::fprintf(session.out, "  %-4s %s free of %s\n", name.c_str(),
                 sizeText(valueAt<UInt32>(volumes.data, at + 8)).c_str(),
                 sizeText(valueAt<UInt32>(volumes.data, at + 4)).c_str());
    at += kVolumeHeadBytes + name.size() + 1;
  }
  return true;
}

// A folder list of one subtree: depth, path, then the empty entry.
std::vector<UInt8> subtreeList(const std::string& folder) {
  std::vector<UInt8> list{kListingDepth};
  list.insert(list.end(), folder.begin(), folder.end());
  list.insert(list.end(), {0, 0, 0});
  return list;
}

bool printFolder(Session& session, const std::string& folder) {
  MemoryStream listing;
  qllStream stream = listing.record();
  std::vector<UInt8> subtrees = subtreeList(folder);
  if (!session.check("listing the folder", session.qll.qllGetDirs(session.connH, subtrees.data(), &stream))) {
    return false;
  }
  const std::vector<UInt8>& bytes = listing.data;
  bool reflex = session.portType != camlink::kDsPortTypeCompactUSB;
  std::size_t head = reflex ? kReflexEntryHeadBytes : kEntryHeadBytes;
  std::string indent = "  ";
  for (std::size_t at = 0; at + head < bytes.size();) {
    std::string name = stringAt(bytes, at + head);
    if (name.empty()) break;
    std::size_t entryBytes = head + name.size() + 1;
    bool folderEntry = reflex ? bytes[at] == 1 : (valueAt<UInt16>(bytes, at) & kEntryIsFolder) != 0;
    UInt32 size = valueAt<UInt32>(bytes, at + (reflex ? 1 : 2));
    at += entryBytes;
    // A PTP camera's listing starts with the folder itself and wraps the
    // entries of each folder it enters in ".\name" and "..".
    if (name == folder) continue;
    if (name == kLeaveFolder) {
      if (indent.size() > 2) indent.resize(indent.size() - 2);
      continue;
    }
    if (name.rfind(kEnterFolder, 0) == 0) {
      std::fprintf(session.out, "%s%-16s folder\n", indent.c_str(), name.substr(2).c_str());
      indent += "  ";
    } else if (folderEntry) {
      std::fprintf(session.out, "%s%-16s folder\n", indent.c_str(), name.c_str());
    } else if (reflex) {
      std::fprintf(session.out, "%s%-16s %9s\n", indent.c_str(), name.c_str(), sizeText(size).c_str());
    } else {
      std::fprintf(session.out, "%s%-16s %9s  %s\n", indent.c_str(), name.c_str(), sizeText(size).c_str(),
                   timeText(valueAt<UInt32>(bytes, at - entryBytes + 6)).c_str());
    }
  }
  return true;
}

// The last part of a camera path.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of("\\:") + 1); }

// The bar of the format under way. A compact camera reports progress from
// its command task while the host's thread waits for the format to end.
ProgressBar* gFormatBar = nullptr;

void* formatProgress(void* param) {
  const auto* block = static_cast<const camlink::FormatProgParam_X*>(param);
  if (gFormatBar != nullptr) gFormatBar->show(UInt16(block->prog));
  return nullptr;
}

bool wrongArguments(Session& session, const std::vector<std::string>& args, std::size_t least, std::size_t most,
                    const char* usage) {
  if (args.size() >= least && args.size() <= most) return false;
  std::fprintf(session.err, "camlink-host: usage: %s\n", usage);
  return true;
}

}  // namespace

int commandInfo(Session& session) {
  auto& qll = session.qll;
  qlModelDescrip model{};
  char firmware[16] = {};
  char owner[256] = {};
  ClockSetting clock{};
  UInt32 battery = 0, bodyID = 0;
  if (!session.check("reading the model", qll.qllGetModelDescrip(session.connH, &model)) ||
      !session.check("reading the firmware", qll.qllReadSetting(session.connH, kTagFirmwareVersion, firmware)) ||
      !session.check("reading the owner", qll.qllReadSetting(session.connH, kTagOwnerName, owner)) ||
      !session.check("reading the clock", qll.qllReadSetting(session.connH, kTagDateTime, &clock)) ||
      !session.check("reading the battery", qll.qllReadSetting(session.connH, kTagBatteryStatus, &battery))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "Model:    %s\nFirmware: %s\nOwner:    %s\nClock:    %s\nBattery:  0x%08X\n", model.name,
               firmware, owner, timeText(std::time_t(clock.cameraTime) - kMacSecondsAt1970).c_str(), unsigned(battery));
  if (qll.qllGetCameraBodyID(session.connH, &bodyID) == 0)
    std::fprintf(session.out, "Body:     %u\n", unsigned(bodyID));
  std::fprintf(session.out, "Cards:\n");
  return printVolumes(session) ? kExitOK : kExitCameraFailed;
}

int commandList(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 0, 1, "ls [FOLDER]")) return kExitUsage;
  if (args.empty()) {
    std::fprintf(session.out, "Cards:\n");
    return printVolumes(session) ? kExitOK : kExitCameraFailed;
  }
  std::fprintf(session.out, "%s:\n", args[0].c_str());
  return printFolder(session, args[0]) ? kExitOK : kExitCameraFailed;
}

int commandGet(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 2, "get FILE [LOCAL]")) return kExitUsage;
  std::string local = args.size() == 2 ? args[1] : fileName(args[0]);
  ProgressBar bar(session.terminal(), fileName(args[0]));
  FileStream file(local, &bar);
  qllStream stream = file.record();
  camlink::qlError status = session.qll.qllGetFile(session.connH, args[0].c_str(), &stream);
  if (status == FileStream::kOpenFailed) {
    std::fprintf(session.err, "camlink-host: cannot write %s\n", local.c_str());
    return kExitLocalFile;
  }
  if (!session.check("downloading", status)) {
    std::remove(local.c_str());
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "%s -> %s\n", args[0].c_str(), local.c_str());
  return kExitOK;
}

int commandPut(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 2, 2, "put LOCAL FILE")) return kExitUsage;
  ProgressBar bar(session.terminal(), fileName(args[0]));
  FileStream file(args[0], &bar);
  qllStream stream = file.record();
  char cameraPath[camlink::kQllReturnedPathBytes] = {};
  camlink::qlError status = session.qll.qllPutFileReq(session.connH, args[1].c_str(), &stream, cameraPath);
  if (status == FileStream::kOpenFailed) {
    std::fprintf(session.err, "camlink-host: cannot read %s\n", args[0].c_str());
    return kExitLocalFile;
  }
  // The host's read reports the end of the data with the last block.
  if (status != kHostEndOfFile && !session.check("uploading", status)) return kExitCameraFailed;
  std::fprintf(session.out, "%s -> %s\n", args[0].c_str(), cameraPath[0] ? cameraPath : args[1].c_str());
  return kExitOK;
}

int commandRemove(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 64, "rm FILE...")) return kExitUsage;
  std::string list;
  for (const std::string& path : args) list += path + '\0';
  list += '\0';
  if (!session.check("deleting", session.qll.qllDeleteFiles(session.connH, list.c_str()))) return kExitCameraFailed;
  std::fprintf(session.out, "deleted %zu file(s)\n", args.size());
  return kExitOK;
}

int commandMakeFolder(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 1, "mkdir FOLDER")) return kExitUsage;
  if (!session.check("creating the folder", session.qll.qllCreateDir(session.connH, args[0].c_str()))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "%s created\n", args[0].c_str());
  return kExitOK;
}

int commandRemoveFolder(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 1, "rmdir FOLDER")) return kExitUsage;
  if (!session.check("removing the folder", session.qll.qllRemoveDir(session.connH, args[0].c_str()))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "%s removed\n", args[0].c_str());
  return kExitOK;
}

int commandFormat(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 1, "format CARD")) return kExitUsage;
  ProgressBar bar(session.terminal(), "formatting " + args[0]);
  gFormatBar = &bar;
  camlink::qlError status = session.qll.qllFormatVol(session.connH, args[0].c_str(), formatProgress, 0);
  gFormatBar = nullptr;
  bar.finish();
  if (!session.check("formatting", status)) return kExitCameraFailed;
  std::fprintf(session.out, "%s formatted\n", args[0].c_str());
  return kExitOK;
}

}  // namespace sim::host
