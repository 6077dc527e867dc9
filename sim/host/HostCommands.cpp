// The subcommands that read and change the camera's cards and settings.
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "BodyNumber.h"
#include "CameraListing.h"
#include "HostSession.h"
#include "HostStreams.h"
#include "ProgressRecords.h"
#include "ShownText.h"
#include "sim/ReflexWorld.h"

namespace sim::host {
namespace {

// Setting tags of qllReadSetting.
constexpr UInt32 kTagOwnerName = 2;
constexpr UInt32 kTagDateTime = 3;
constexpr UInt32 kTagFirmwareVersion = 5;
constexpr UInt32 kTagBatteryStatus = 6;
// The platform's seconds (since 1904) of 1970-01-01.
constexpr UInt32 kMacSecondsAt1970 = 2082844800;
// The battery word: the top four bits of the mains adapter, the low four
// bits of a battery's level.
constexpr UInt32 kBatteryMainsTopBits = 1;
constexpr UInt32 kBatteryLowBits = 4;
constexpr UInt32 kBatteryFullBits = 6;

struct ClockSetting {
  UInt32 cameraTime;
  SInt32 timeZone;
  SInt32 timeZoneInfo;
};

std::string sizeText(UInt64 bytes) {
  char text[32];
  if (bytes >= 10u << 20) {
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes >> 20));
  } else if (bytes >= 10u << 10) {
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(bytes >> 10));
  } else {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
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

// The cards, the last of the results: printed, they are the command's work.
bool printVolumes(Session& session) {
  std::vector<CameraCard> cards;
  if (!session.check("listing the cards", listCards(session, &cards))) return false;
  for (const CameraCard& card : cards) {
    std::fprintf(session.out, "  %-4s %s free of %s\n", shownText(card.name).c_str(), sizeText(card.freeBytes).c_str(),
                 sizeText(card.totalBytes).c_str());
  }
  session.workDone = true;
  return true;
}

void printFolder(Session& session, const std::vector<CameraEntry>& entries) {
  for (const CameraEntry& entry : entries) {
    std::string name = shownText(entry.name);
    if (entry.folder) {
      std::fprintf(session.out, "  %-16s folder\n", name.c_str());
    } else if (entry.time) {
      std::fprintf(session.out, "  %-16s %9s  %s\n", name.c_str(), sizeText(entry.size).c_str(),
                   timeText(*entry.time).c_str());
    } else {
      std::fprintf(session.out, "  %-16s %9s\n", name.c_str(), sizeText(entry.size).c_str());
    }
  }
}

// What a path names, in words that follow "<what> <path>: " when the
// command wanted another kind (`nothing` for a name to be made).
const char* foundWords(PathKind kind, PathKind wanted) {
  switch (kind) {
    case PathKind::nothing:
      return "there is nothing of that name on the camera";
    case PathKind::card:
      return wanted == PathKind::nothing ? "it is a card" : "it is a card (format empties a card)";
    case PathKind::file:
      return wanted == PathKind::nothing ? "a file of that name is on the camera" : "it is a file";
    case PathKind::folder:
      break;
  }
  return wanted == PathKind::nothing ? "a folder of that name is on the camera"
                                     : "it is a folder (rmdir removes an empty folder)";
}

// What a path names, said when it is not `wanted`; kExitOK when it is. A
// path typed with a separator at its end (`typed`) names a folder, never a
// file.
int expectKind(Session& session, const std::string& typed, PathKind wanted, const char* what) {
  const std::string path = cameraPath(typed);
  PathKind kind = PathKind::nothing;
  if (!session.check("looking at the path", kindOf(session, path, &kind))) return kExitCameraFailed;
  if (kind == PathKind::file && endsInSeparator(typed)) {
    return session.fail(kExitCameraFailed, std::string(what) + " " + fileWhereFolderNamed(path));
  }
  if (kind == wanted) return kExitOK;
  if (kind == PathKind::nothing) {
    if (int exitCode = expectCard(session, path, what)) return exitCode;
  }
  return session.fail(kExitCameraFailed, std::string(what) + " " + shownPath(path) + ": " + foundWords(kind, wanted));
}

// A name the camera takes for a movie's thumbnail, said: it would answer a
// deletion with success and delete nothing. kExitOK for any other name.
int refusesThumbnail(Session& session, const std::string& path, const char* what) {
  if (!namesThumbnail(session.names, path)) return kExitOK;
  return session.fail(kExitCameraFailed, std::string(what) + " " + shownPath(path) +
                                             ": this camera deletes nothing by a name ending in .THM (a movie's "
                                             "thumbnail goes with its movie)");
}

// A reflex camera's clock counts seconds since 1970, the others' since 1904.
std::time_t clockTime(const Session& session, UInt32 cameraTime) {
  bool reflex = session.portType != camlink::kDsPortTypeCompactUSB;
  return reflex ? std::time_t(cameraTime) : std::time_t(cameraTime) - std::time_t(kMacSecondsAt1970);
}

// The battery word as the camera-information window says it.
std::string batteryText(UInt32 status) {
  if (status >> 28 == kBatteryMainsTopBits) return "mains adapter";
  if ((status & 0xF) == kBatteryLowBits) return "battery low";
  if ((status & 0xF) == kBatteryFullBits) return "battery full";
  char text[48];
  std::snprintf(text, sizeof text, "battery, level not reported (0x%08X)", unsigned(status));
  return text;
}

// The bar of the format under way. A compact camera reports progress from
// its command task while the host's thread waits for the format to end.
ProgressBar* gFormatBar = nullptr;

void* formatProgress(void* param) {
  const auto* block = static_cast<const camlink::FormatProgParam_X*>(param);
  if (gFormatBar != nullptr) gFormatBar->show(UInt16(block->prog));
  return nullptr;
}

}  // namespace

int commandInfo(Session& session, const std::vector<std::string>&) {
  auto& qll = session.qll;
  qlModelDescrip model{};
  char firmware[16] = {};
  char owner[256] = {};
  ClockSetting clock{};
  UInt32 battery = 0;
  if (!session.check("reading the model", qll.qllGetModelDescrip(session.connH, &model)) ||
      !session.check("reading the firmware", qll.qllReadSetting(session.connH, kTagFirmwareVersion, firmware)) ||
      !session.check("reading the owner", qll.qllReadSetting(session.connH, kTagOwnerName, owner)) ||
      !session.check("reading the clock", qll.qllReadSetting(session.connH, kTagDateTime, &clock)) ||
      !session.check("reading the battery", qll.qllReadSetting(session.connH, kTagBatteryStatus, &battery))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "Model:    %s\nFirmware: %s\nOwner:    %s\nClock:    %s\nBattery:  %s\n",
               shownText(model.name).c_str(), shownText(firmware).c_str(), shownText(owner).c_str(),
               timeText(clockTime(session, clock.cameraTime)).c_str(), batteryText(battery).c_str());
  std::string body;
  if (!readBodyNumber(session, model.name, &body)) return kExitCameraFailed;
  std::fprintf(session.out, "Body:     %s\n", body.c_str());
  std::fprintf(session.out, "Cards:\n");
  return printVolumes(session) ? kExitOK : kExitCameraFailed;
}

int commandList(Session& session, const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fprintf(session.out, "Cards:\n");
    return printVolumes(session) ? kExitOK : kExitCameraFailed;
  }
  std::string folder = cameraPath(args[0]);
  PathKind listed = isCardRoot(folder) ? PathKind::card : PathKind::folder;
  if (int exitCode = expectKind(session, args[0], listed, "cannot list")) return exitCode;
  std::vector<CameraEntry> entries;
  if (!session.check("listing the folder", listFolder(session, folder, &entries))) return kExitCameraFailed;
  std::fprintf(session.out, "%s:\n", shownPath(folder).c_str());
  printFolder(session, entries);
  // An empty listing of such a card's top says nothing of what it holds.
  if (listed == PathKind::card && !session.names.listsCardTop) {
    std::fprintf(session.err,
                 "camlink-host: this camera lists nothing at the top of its card, whatever it holds; name a folder "
                 "(ls %sDCIM)\n",
                 shownPath(folder).c_str());
  }
  session.workDone = true;
  return kExitOK;
}

int commandRemove(Session& session, const std::vector<std::string>& args) {
  std::size_t deleted = 0;
  for (const std::string& typed : args) {
    // A signal stops the deletions that have not begun.
    if (interrupted()) {
      return session.fail(kExitInterrupted, "interrupted: deleted " + std::to_string(deleted) + " of " +
                                                std::to_string(args.size()) + " file(s), the others were left");
    }
    std::string path = cameraPath(typed);
    if (expectKind(session, typed, PathKind::file, "cannot delete") != kExitOK) continue;
    if (refusesThumbnail(session, path, "cannot delete")) continue;
    if (!session.check(("deleting " + shownPath(path)).c_str(), deleteFile(session, path))) continue;
    std::fprintf(session.out, "%s deleted\n", shownPath(path).c_str());
    ++deleted;
    session.workDone = true;
  }
  if (deleted == args.size()) return kExitOK;
  return session.fail(kExitCameraFailed,
                      "deleted " + std::to_string(deleted) + " of " + std::to_string(args.size()) + " file(s)");
}

int commandMakeFolder(Session& session, const std::vector<std::string>& args) {
  std::string folder = cameraPath(args[0]);
  // The card first, as for put.
  if (int exitCode = expectCard(session, folder, "cannot create")) return exitCode;
  std::string refusal = nameRefusal(session.names, folder);
  if (!refusal.empty()) return session.fail(kExitUsage, refusal);
  if (int exitCode = expectKind(session, args[0], PathKind::nothing, "cannot create")) return exitCode;
  if (!session.check("creating the folder", session.qll.qllCreateDir(session.connH, folder.c_str()))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "%s created\n", shownPath(folder).c_str());
  session.workDone = true;
  return kExitOK;
}

int commandRemoveFolder(Session& session, const std::vector<std::string>& args) {
  std::string folder = cameraPath(args[0]);
  if (int exitCode = expectKind(session, args[0], PathKind::folder, "cannot remove")) return exitCode;
  if (int exitCode = refusesThumbnail(session, folder, "cannot remove")) return exitCode;
  std::vector<CameraEntry> entries;
  if (!session.check("listing the folder", listFolder(session, folder, &entries))) return kExitCameraFailed;
  if (!entries.empty()) {
    return session.fail(kExitCameraFailed, "cannot remove " + shownPath(folder) + ": the folder is not empty");
  }
  if (!session.check("removing the folder", session.qll.qllRemoveDir(session.connH, folder.c_str()))) {
    return kExitCameraFailed;
  }
  std::fprintf(session.out, "%s removed\n", shownPath(folder).c_str());
  session.workDone = true;
  return kExitOK;
}

// On a terminal the person says yes; elsewhere --yes must.
bool formatConfirmed(Session& session, const std::string& card) {
  if (session.options.yes) return true;
  if (!isatty(fileno(session.in))) {
    std::fprintf(session.err, "camlink-host: format erases every picture on %s: confirm with --yes\n", card.c_str());
    return false;
  }
  std::fprintf(session.err, "Format %s? Every picture on it will be lost. [y/N] ", card.c_str());
  char answer[16] = {};
  // Ctrl-C ends the wait for the answer: nothing is formatted.
  return waitUntilReadable(fileno(session.in)) && std::fgets(answer, sizeof answer, session.in) != nullptr &&
         (answer[0] == 'y' || answer[0] == 'Y');
}

int commandFormat(Session& session, const std::vector<std::string>& args) {
  std::string card = cameraPath(args[0]);
  if (int exitCode = expectKind(session, args[0], PathKind::card, "cannot format")) return exitCode;
  if (!formatConfirmed(session, card)) {
    return interrupted() ? session.fail(kExitInterrupted, "format interrupted: nothing was formatted") : kExitUsage;
  }
  ProgressBar bar(session.terminal(), "formatting " + card);
  gFormatBar = &bar;
  camlink::qlError status = session.qll.qllFormatVol(session.connH, card.c_str(), formatProgress, 0);
  gFormatBar = nullptr;
  bar.finish();
  if (!session.check("formatting", status)) return kExitCameraFailed;
  std::fprintf(session.out, "%s formatted\n", card.c_str());
  session.workDone = true;
  return kExitOK;
}

}  // namespace sim::host
