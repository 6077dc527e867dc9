// get and put: a file's bytes between the camera and this computer.
#include "HostTransfers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "CameraListing.h"
#include "CameraNames.h"
#include "HostStreams.h"
#include "ShownText.h"
#include "platform/files/ReachedName.h"

namespace sim::host {
namespace {

// The library's transfers carry 32-bit sizes.
constexpr std::uint64_t kLargestUpload = 0xFFFFFFFFu;
constexpr const char* kStandardOutput = "-";

// How a transfer through `file` ended, checked in order: Ctrl-C, the local
// file, the camera; a failure's words in *failure.
int transferFailure(const FileStream& file, camlink::qlError status, const char* what, const std::string& local,
                    std::string* failure) {
  if (file.cancelled() || interrupted()) {
    *failure = std::string(what) + " interrupted";
    return kExitInterrupted;
  }
  if (file.error() != 0) {
    *failure = failureText(shownText(local), file.error());
    return kExitLocalFile;
  }
  if (status == 0) return kExitOK;
  *failure = std::string(what) + ": " + statusText(status);
  return kExitCameraFailed;
}

// The same, a failure said on err.
int transferEnd(Session& session, const FileStream& file, camlink::qlError status, const char* what,
                const std::string& local) {
  std::string failure;
  int exitCode = transferFailure(file, status, what, local, &failure);
  return exitCode == kExitOK ? kExitOK : session.fail(exitCode, failure);
}

// A local file that could not be opened: its reason, or the Ctrl-C that
// ended the wait in the open (a FIFO's waits for its other end).
int openFailed(Session& session, const char* what, const std::string& reason) {
  if (interrupted()) return session.fail(kExitInterrupted, std::string(what) + " interrupted");
  return session.fail(kExitLocalFile, reason);
}

// A download to standard output: the data on out, nothing else. What is
// written there cannot be taken back, so a transfer that ended whole is the
// work done, whatever signal came after its last block.
int downloadToOutput(Session& session, const std::string& path) {
  std::fflush(session.out);
  StandardOutputStream file(fileno(session.out));
  qllStream stream = file.record();
  camlink::qlError status = session.qll.qllGetFile(session.connH, path.c_str(), &stream);
  bool whole = status == 0 && !file.cancelled() && file.error() == 0;
  int exitCode = whole ? kExitOK : transferEnd(session, file, status, "downloading", "standard output");
  session.workDone = exitCode == kExitOK;
  return exitCode;
}

// Why the local file `local`, as `info` describes it, cannot be uploaded;
// empty when it can. The library takes no empty upload: no camera would be
// left holding what was asked for.
std::string uploadRefusal(const std::string& local, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return shownText(local) + " is not a file";
  if (info.st_size == 0) return shownText(local) + " is empty: a camera takes files of at least 1 byte";
  if (std::uint64_t(info.st_size) > kLargestUpload) {
    return shownText(local) + " is 4 GiB or larger: a camera takes files of less than 4 GiB";
  }
  return {};
}

// An upload's source, open for reading while it lives: its size, the one
// the upload announces, and its modification time when it was opened.
struct UploadSource {
  int fd = -1;
  std::uint64_t bytes = 0;
  struct timespec modified {};
  ~UploadSource() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `local` for an upload, reached by the rule of a place the person
// names: only a regular file, its type looked at before it is opened (a
// FIFO's open would wait for a writer), and what is opened is what was
// looked at.
int openSource(Session& session, const std::string& local, UploadSource* source) {
  platform::files::ReachedName reached;
  int error = reached.reachLast(local, true);
  struct stat info = reached.info();
  if (error == 0 && !reached.found()) error = ENOENT;
  // A path spelled as a folder's ("x/") reaches that folder.
  if (error == EISDIR) error = ::fstat(reached.folder(), &info) == 0 ? 0 : errno;
  if (error != 0) {
    return session.fail(kExitLocalFile, unreachedText(local, reached, error, "cannot read "));
  }
  std::string refusal = uploadRefusal(local, info);
  if (refusal.empty()) {
    source->fd = reached.open(O_RDONLY | O_NONBLOCK);
    if (source->fd < 0 && errno == ESTALE) {
      return session.fail(kExitLocalFile,
                          "cannot read " + shownText(local) + ": another file was put at its name as it was opened");
    }
    if (source->fd < 0) return session.fail(kExitLocalFile, failureText("cannot read " + shownText(local), errno));
    ::fstat(source->fd, &info);
    refusal = uploadRefusal(local, info);
    source->bytes = std::uint64_t(info.st_size);
    source->modified = info.st_mtim;
  }
  return refusal.empty() ? kExitOK : session.fail(kExitLocalFile, refusal);
}

// Whether the card of `path` takes `bytes` once the file of `replacedBytes`
// there is deleted: kExitOK, or the refusal said. A camera that counts its
// space in units larger than a byte (a reflex camera's kilobytes) takes a
// file that fills its last free unit; on the others the library refuses an
// upload that would leave no byte free.
int checkRoom(Session& session, const std::string& path, std::uint64_t bytes, std::uint64_t replacedBytes) {
  std::optional<CameraCard> card;
  if (!session.check("reading the card's free space", cardOf(session, path, &card))) return kExitCameraFailed;
  if (!card) {
    return session.fail(kExitCameraFailed, "cannot replace " + shownPath(path) + ": the camera does not list its card");
  }
  std::uint64_t unit = std::max<std::uint64_t>(card->unitBytes, 1);
  auto onCard = [unit](std::uint64_t size) { return (size + unit - 1) / unit * unit; };
  std::uint64_t room = card->freeBytes + onCard(replacedBytes);
  if (unit > 1 ? onCard(bytes) <= room : bytes < room) return kExitOK;
  return session.fail(kExitCameraFailed, "cannot replace " + shownPath(path) +
                                             ": the card is too full (the upload takes " + std::to_string(bytes) +
                                             " bytes; with the file deleted " + std::to_string(room) +
                                             " would be free); nothing was changed");
}

// The folder an upload goes into, on a camera that would put the file
// elsewhere when it does not have it: kExitOK when it is there.
int expectFolder(Session& session, const std::string& folder) {
  PathKind kind = PathKind::nothing;
  if (!session.check("looking at the folder", kindOf(session, folder, &kind))) return kExitCameraFailed;
  if (kind == PathKind::folder) return kExitOK;
  return session.fail(kExitCameraFailed, shownPath(folder) + ": no such folder on the camera; nothing was sent");
}

// The folder a camera that files pictures where it chooses puts one into:
// the newest folder of DCIM, by name, on the first card it can write to.
// Empty when it cannot be known beforehand: with more than one card (which
// of them takes a picture is not listed), or when DCIM holds no folder (the
// camera then makes one of its own). The library's status.
camlink::qlError newestFolder(Session& session, std::string* folder) {
  folder->clear();
  std::vector<CameraCard> cards;
  if (camlink::qlError status = listCards(session, &cards)) return status;
  if (cards.size() != 1) return 0;
  std::string dcim = cameraPath(cards[0].name) + "DCIM";
  std::vector<CameraEntry> entries;
  if (camlink::qlError status = listFolder(session, dcim, &entries)) return status;
  std::string newest;
  for (const CameraEntry& entry : entries) {
    if (entry.folder && entry.name > newest) newest = entry.name;
  }
  if (!newest.empty()) *folder = dcim + "\\" + newest;
  return 0;
}

// Where the camera will file an upload to `path`, in *landing: `path`
// itself, or the same name in the folder the camera chooses (empty when it
// cannot be known beforehand). kExitOK, or the refusal said: a place no
// listing reaches.
int landingOf(Session& session, const std::string& path, std::string* landing) {
  *landing = path;
  UploadPlace place = uploadPlace(session.names, path);
  if (place == UploadPlace::cardTop) {
    return session.fail(kExitUsage, shownPath(path) +
                                        ": this camera files a file of that kind at the top of its card, where no "
                                        "get or rm could reach it; give another name");
  }
  if (place == UploadPlace::asSent) return kExitOK;
  std::string folder;
  if (!session.check("looking for the folder this camera files it in", newestFolder(session, &folder)))
    return kExitCameraFailed;
  *landing = folder.empty() ? std::string() : folder + "\\" + lastComponent(path);
  return kExitOK;
}

// Makes way for an upload of `bytes` to `path`, which the camera files at
// `landing`: a file of that name is replaced only with --force, deleted
// before the upload once the card is known to take the new one (*replaced
// then tells), and only where the camera will file the upload. kExitOK when
// the upload may start, the name it lands under holding nothing.
int makeWayFor(Session& session, const std::string& path, const std::string& landing, std::uint64_t bytes,
               bool* replaced) {
  PathKind kind = PathKind::nothing;
  CameraEntry existing;
  if (!session.check("looking at the path", kindOf(session, path, &kind, &existing))) return kExitCameraFailed;
  if (kind == PathKind::folder || kind == PathKind::card) {
    return session.fail(kExitCameraFailed, shownPath(path) + ": a folder, not a file");
  }
  if (kind == PathKind::nothing && !session.names.listsCardTop) {
    if (int exitCode = expectFolder(session, cameraFolderOf(path))) return exitCode;
  }
  if (landing != path) {
    std::string elsewhere = landing.empty() ? std::string("a folder of its choice") : shownPath(cameraFolderOf(landing));
    if (kind == PathKind::file) {
      return session.fail(kExitCameraFailed,
                          (session.options.force ? "cannot replace " : "") + shownPath(path) +
                              (session.options.force ? "" : " exists on the camera, and --force cannot replace it") +
                              ": this camera files a file of that kind into " + elsewhere +
                              ", wherever it is sent, so " + shownPath(path) +
                              " would be deleted and the upload would not take its place; nothing was changed");
    }
    if (landing.empty()) return kExitOK;
    if (!session.check("looking at the path", kindOf(session, landing, &kind))) return kExitCameraFailed;
    if (kind != PathKind::nothing) {
      return session.fail(kExitCameraFailed, std::string("a ") + (kind == PathKind::file ? "file" : "folder") +
                                                 " of that name is already in " + elsewhere +
                                                 ", where this camera files it; nothing was sent");
    }
  }
  if (kind == PathKind::file && !session.options.force) {
    return session.fail(kExitCameraFailed, shownPath(path) + " exists on the camera (--force replaces it)");
  }
  if (kind == PathKind::file) {
    if (int exitCode = checkRoom(session, path, bytes, existing.size)) return exitCode;
  }
  if (interrupted()) return session.fail(kExitInterrupted, "uploading interrupted: nothing was sent to the camera");
  if (kind == PathKind::nothing) return kExitOK;
  camlink::qlError status = deleteFile(session, path);
  if (status != 0) {
    return session.fail(kExitCameraFailed, "cannot replace " + shownPath(path) + ": the camera would not delete it (" +
                                               statusText(status) + "); nothing was uploaded");
  }
  *replaced = true;
  return kExitOK;
}

// The file a person sees as an upload's progress. An upload cannot be
// stopped once it started, so a Ctrl-C is answered at once with what
// happens instead: the upload is removed when it ends, or kept when it
// replaces a file already deleted.
class UploadStream : public FileStream {
 public:
  UploadStream(Session& session, int fd, ProgressBar& bar, std::string path, bool replacing)
      : FileStream(fd, &bar), session_(session), shownBar_(bar), path_(shownPath(path)), replacing_(replacing) {}

  camlink::qlError progress(UInt16 percent) override {
    if (interrupted() && !warned_) {
      warned_ = true;
      shownBar_.finish();
      std::fprintf(session_.err,
                   replacing_ ? "camlink-host: the upload cannot be stopped, and the file it replaces is deleted: "
                                "it will finish and %s is kept\n"
                              : "camlink-host: the upload cannot be stopped: it will finish, then %s is removed "
                                "from the camera\n",
                   path_.c_str());
      std::fflush(session_.err);
    }
    return FileStream::progress(percent);
  }

 private:
  Session& session_;
  ProgressBar& shownBar_;
  std::string path_;
  bool replacing_;
  bool warned_ = false;
};

// An upload that must not stay (a Ctrl-C came, or its file changed while
// it was sent), finished now, is taken off the camera again: the exit code,
// and `why` said with what became of it, then `also`.
int removeUpload(Session& session, const std::string& path, const std::string& why, int exitCode,
                 const std::string& also = {}) {
  PathKind kind = PathKind::nothing;
  camlink::qlError status = kindOf(session, path, &kind);
  if (status == 0 && kind == PathKind::file) status = deleteFile(session, path);
  if (status != 0) {
    return session.fail(kExitCameraFailed, why + ", but " + shownPath(path) +
                                               " could not be removed from the camera: " + statusText(status) + also);
  }
  return session.fail(exitCode, why +
                                    (kind == PathKind::file ? ": " + shownPath(path) + " removed from the camera"
                                                            : ": nothing of it is on the camera") +
                                    also);
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What kept the camera from getting `local` whole as it is, in words; empty
// when it did. The library ends an upload at the stream's first end of file
// and answers that end's status (`status`, 0 then) whatever it sent, so the
// bytes read are counted against the size announced, and a file written
// meanwhile (grown, or changed in place) is not the file the camera holds.
std::string sourceFault(const std::string& local, const UploadSource& source, const FileStream& file,
                        camlink::qlError status) {
  if (file.error() != 0) return failureText(shownText(local), file.error());
  struct stat now {};
  if (::fstat(source.fd, &now) != 0)
    return failureText("cannot look at " + shownText(local) + " after sending it", errno);
  std::uint64_t bytesNow = std::uint64_t(now.st_size);
  bool unchanged = bytesNow == source.bytes && sameTime(now.st_mtim, source.modified);
  bool whole = status != 0 || file.bytesRead() == source.bytes;
  if (unchanged && whole) return {};
  std::string sizeNow = bytesNow != source.bytes ? "; it has " + std::to_string(bytesNow) + " now" : "";
  return shownText(local) + " changed while it was sent (sent " + std::to_string(file.bytesRead()) + " of " +
         std::to_string(source.bytes) + " bytes" + sizeNow + ")";
}

// An upload in place: said, and a later Ctrl-C changes nothing. The name
// is the one the camera gave the file.
void reportUploaded(Session& session, const std::string& local, const std::string& taken) {
  session.workDone = true;
  std::fprintf(session.out, "%s -> %s\n", shownText(local).c_str(), shownPath(taken).c_str());
}

// The end of an upload that replaces `path`, deleted before it: the upload
// is all the camera holds of it, so it is kept whatever a Ctrl-C asked, and
// a failure says that the file it replaces is gone. An upload whose file
// changed (`fault`) or that the camera refused part-way is not kept: it is
// not what the person sent.
int endReplacement(Session& session, camlink::qlError status, const std::string& fault, const std::string& local,
                   const std::string& path, const std::string& taken) {
  std::string gone = "; the file " + shownPath(path) + " held is gone: it was deleted before the upload";
  if (!fault.empty()) return removeUpload(session, taken, "uploading: " + fault, kExitLocalFile, gone);
  if (status != 0) return removeUpload(session, taken, "uploading: " + statusText(status), kExitCameraFailed, gone);
  reportUploaded(session, local, taken);
  if (interrupted()) {
    std::fprintf(session.err, "camlink-host: %s came after %s was deleted, so the upload was finished: %s holds %s\n",
                 stoppingSignalName(), shownPath(path).c_str(), shownPath(taken).c_str(), shownText(local).c_str());
  }
  return kExitOK;
}

}  // namespace

int downloadInto(Session& session, LocalTarget& target, const std::string& label,
                 const std::function<camlink::qlError(qllStream*)>& transfer, std::string* failure) {
  ProgressBar bar(session.terminal(), label);
  FileStream file(target.fd(), &bar);
  qllStream stream = file.record();
  camlink::qlError status = transfer(&stream);
  bar.finish();
  if (int exitCode = transferFailure(file, status, "downloading", target.path(), failure)) return exitCode;
  if (!target.commit(failure)) return kExitLocalFile;
  session.workDone = true;
  return kExitOK;
}

int commandGet(Session& session, const std::vector<std::string>& args) {
  std::string path = cameraPath(args[0]);
  // An empty LOCAL (an unset variable) names no file at all.
  if (args.size() == 2 && args[1].empty()) return session.fail(kExitUsage, "get: the LOCAL given is empty");
  bool toOutput = args.size() == 2 && args[1] == kStandardOutput;
  std::string local = args.size() == 2 ? args[1] : safeLocalName(path);
  if (local.empty()) {
    return session.fail(kExitUsage, "no local name can be made of " + shownPath(path) + ": give LOCAL");
  }
  LocalTarget target(local, session.options.force ? Taken::replace : Taken::refuse);
  std::string reason;
  // The local side first: a download that cannot be kept is not started.
  if (!toOutput && !target.open(&reason)) return openFailed(session, "downloading", reason);
  PathKind kind = PathKind::nothing;
  if (!session.check("looking for the file", kindOf(session, path, &kind))) return kExitCameraFailed;
  // A path typed with a separator at its end names a folder.
  if (kind == PathKind::file && endsInSeparator(args[0])) {
    return session.fail(kExitCameraFailed, fileWhereFolderNamed(path));
  }
  if (kind == PathKind::nothing) {
    if (int exitCode = expectCard(session, path, "cannot download")) return exitCode;
  }
  if (kind != PathKind::file) {
    return session.fail(kExitCameraFailed, shownPath(path) + (kind == PathKind::nothing ? ": no such file on the camera"
                                                                                        : ": a folder, not a file"));
  }
  if (toOutput) return downloadToOutput(session, path);
  std::string failure;
  int exitCode = downloadInto(
      session, target, lastComponent(path),
      [&](qllStream* stream) { return session.qll.qllGetFile(session.connH, path.c_str(), stream); }, &failure);
  if (exitCode != kExitOK) return session.fail(exitCode, failure);
  std::fprintf(session.out, "%s -> %s\n", shownPath(path).c_str(), shownText(target.path()).c_str());
  return kExitOK;
}

int commandPut(Session& session, const std::vector<std::string>& args) {
  const std::string& local = args[0];
  // An empty LOCAL (an unset variable) names no file at all.
  if (local.empty()) return session.fail(kExitUsage, "put: the LOCAL given is empty");
  std::string path = cameraPath(args[1]);
  // The card first: what this camera would make of the rest of the path
  // means nothing on a card it lacks.
  if (int exitCode = expectCard(session, path, "cannot upload to")) return exitCode;
  std::string refusal = nameRefusal(session.names, path);
  if (!refusal.empty()) return session.fail(kExitUsage, refusal);
  std::string landing;
  if (int exitCode = landingOf(session, path, &landing)) return exitCode;
  UploadSource source;
  if (int exitCode = openSource(session, local, &source)) return exitCode;
  bool replaced = false;
  if (int exitCode = makeWayFor(session, path, landing, source.bytes, &replaced)) return exitCode;
  // Where the camera files the upload: makeWayFor found nothing there, so
  // what is there after a failure is this run's.
  const std::string& filedAt = landing.empty() ? path : landing;
  ProgressBar bar(session.terminal(), lastComponent(local));
  UploadStream file(session, source.fd, bar, filedAt, replaced);
  qllStream stream = file.record();
  char returned[camlink::kQllReturnedPathBytes] = {};
  camlink::qlError status = session.qll.qllPutFileReq(session.connH, path.c_str(), &stream, returned);
  bar.finish();
  // The host's read reports the end of the data with the last block.
  if (status == kHostEndOfFile) status = 0;
  // The name the camera gave a whole upload.
  std::string taken = status == 0 && returned[0] ? returned : filedAt;
  std::string fault = sourceFault(local, source, file, status);
  if (replaced) return endReplacement(session, status, fault, local, path, taken);
  if (interrupted()) return removeUpload(session, taken, "uploading interrupted", kExitInterrupted);
  if (!fault.empty()) return removeUpload(session, taken, "uploading: " + fault, kExitLocalFile);
  // A camera that refused part-way may keep what it took.
  if (status != 0) return removeUpload(session, taken, "uploading: " + statusText(status), kExitCameraFailed);
  reportUploaded(session, local, taken);
  return kExitOK;
}

}  // namespace sim::host
