// get and put: a file's bytes between the camera and this computer.
#include "HostTransfers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "CameraListing.h"
#include "HostStreams.h"

namespace sim::host {
namespace {

// The library's transfers carry 32-bit sizes.
constexpr std::uint64_t kLargestUpload = 0xFFFFFFFFu;
constexpr const char* kStandardOutput = "-";

// How a transfer through `file` ended, checked in order: Ctrl-C, the local
// file, the camera.
int transferEnd(Session& session, const FileStream& file, camlink::qlError status, const char* what,
                const std::string& local) {
  if (file.cancelled() || interrupted()) return session.fail(kExitInterrupted, std::string(what) + " interrupted");
  if (file.error() != 0) return session.fail(kExitLocalFile, failureText(local, file.error()));
  return session.check(what, status) ? kExitOK : kExitCameraFailed;
}

// A local file that could not be opened: its reason, or the Ctrl-C that
// ended the wait in the open (a FIFO's waits for its other end).
int openFailed(Session& session, const char* what, const std::string& reason) {
  if (interrupted()) return session.fail(kExitInterrupted, std::string(what) + " interrupted");
  return session.fail(kExitLocalFile, reason);
}

// A download to standard output: the data on out, nothing else.
int downloadToOutput(Session& session, const std::string& path) {
  std::fflush(session.out);
  FileStream file(fileno(session.out), nullptr);
  qllStream stream = file.record();
  camlink::qlError status = session.qll.qllGetFile(session.connH, path.c_str(), &stream);
  return transferEnd(session, file, status, "downloading", "standard output");
}

// Why the local file `local`, as `info` describes it, cannot be uploaded;
// empty when it can.
std::string uploadRefusal(const std::string& local, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return local + " is not a file";
  if (std::uint64_t(info.st_size) > kLargestUpload) {
    return local + " is 4 GiB or larger: a camera takes files of less than 4 GiB";
  }
  return {};
}

// An upload's source, open for reading while it lives.
struct UploadSource {
  int fd = -1;
  ~UploadSource() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens `local` for an upload: only a regular file, its type looked at
// before it is opened (a FIFO's open would wait for a writer) and, since
// the name may have changed meanwhile, again once it is open.
int openSource(Session& session, const std::string& local, UploadSource* source) {
  struct stat info {};
  if (::stat(local.c_str(), &info) != 0)
    return session.fail(kExitLocalFile, failureText("cannot read " + local, errno));
  std::string refusal = uploadRefusal(local, info);
  if (refusal.empty()) {
    source->fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source->fd < 0) return session.fail(kExitLocalFile, failureText("cannot read " + local, errno));
    ::fstat(source->fd, &info);
    refusal = uploadRefusal(local, info);
  }
  return refusal.empty() ? kExitOK : session.fail(kExitLocalFile, refusal);
}

// Makes way for an upload to `path`: a file of that name is replaced only
// with --force, deleted before the upload. kExitOK when the upload may start.
int makeWayFor(Session& session, const std::string& path) {
  PathKind kind = PathKind::nothing;
  if (!session.check("looking at the path", kindOf(session, path, &kind))) return kExitCameraFailed;
  if (interrupted()) return session.fail(kExitInterrupted, "uploading interrupted: nothing was sent to the camera");
  if (kind == PathKind::nothing) return kExitOK;
  if (kind != PathKind::file) return session.fail(kExitCameraFailed, path + ": a folder, not a file");
  if (!session.options.force) {
    return session.fail(kExitCameraFailed, path + " exists on the camera (--force replaces it)");
  }
  camlink::qlError status = deleteFile(session, path);
  if (status == 0) return kExitOK;
  return session.fail(kExitCameraFailed, "cannot replace " + path + ": the camera would not delete it (" +
                                             statusText(status) + "); nothing was uploaded");
}

// The file a person sees as an upload's progress. An upload cannot be
// stopped once it started, so a Ctrl-C is answered at once with what
// happens instead.
class UploadStream : public FileStream {
 public:
  UploadStream(Session& session, int fd, ProgressBar& bar, std::string path)
      : FileStream(fd, &bar), session_(session), shownBar_(bar), path_(std::move(path)) {}

  camlink::qlError progress(UInt16 percent) override {
    if (interrupted() && !warned_) {
      warned_ = true;
      shownBar_.finish();
      std::fprintf(session_.err,
                   "camlink-host: the upload cannot be stopped: it will finish, then %s is removed from the camera\n",
                   path_.c_str());
      std::fflush(session_.err);
    }
    return FileStream::progress(percent);
  }

 private:
  Session& session_;
  ProgressBar& shownBar_;
  std::string path_;
  bool warned_ = false;
};

// After a Ctrl-C, the upload (finished now) is taken off the camera again.
int removeInterruptedUpload(Session& session, const std::string& path) {
  PathKind kind = PathKind::nothing;
  camlink::qlError status = kindOf(session, path, &kind);
  if (status == 0 && kind == PathKind::file) status = deleteFile(session, path);
  if (status != 0) {
    return session.fail(kExitCameraFailed, "uploading interrupted, but " + path +
                                               " could not be removed from the camera: " + statusText(status));
  }
  return session.fail(kExitInterrupted, kind == PathKind::file
                                            ? "uploading interrupted: " + path + " removed from the camera"
                                            : "uploading interrupted: nothing of it is on the camera");
}

}  // namespace

int downloadInto(Session& session, LocalTarget& target, const std::string& label,
                 const std::function<camlink::qlError(qllStream*)>& transfer) {
  std::string reason;
  if (!target.isOpen() && !target.open(&reason)) return openFailed(session, "downloading", reason);
  ProgressBar bar(session.terminal(), label);
  FileStream file(target.fd(), &bar);
  qllStream stream = file.record();
  camlink::qlError status = transfer(&stream);
  bar.finish();
  if (int exitCode = transferEnd(session, file, status, "downloading", target.path())) return exitCode;
  if (!target.commit(&reason)) return session.fail(kExitLocalFile, reason);
  session.workDone = true;
  return kExitOK;
}

int commandGet(Session& session, const std::vector<std::string>& args) {
  std::string path = cameraPath(args[0]);
  bool toOutput = args.size() == 2 && args[1] == kStandardOutput;
  std::string local = args.size() == 2 ? args[1] : safeLocalName(path);
  if (local.empty()) return session.fail(kExitUsage, "no local name can be made of " + path + ": give LOCAL");
  LocalTarget target(local, session.options.force ? Taken::replace : Taken::refuse);
  std::string reason;
  // The local side first: a download that cannot be kept is not started.
  if (!toOutput && !target.open(&reason)) return openFailed(session, "downloading", reason);
  PathKind kind = PathKind::nothing;
  if (!session.check("looking for the file", kindOf(session, path, &kind))) return kExitCameraFailed;
  if (kind == PathKind::nothing) {
    if (int exitCode = expectCard(session, path, "cannot download")) return exitCode;
  }
  if (kind != PathKind::file) {
    return session.fail(kExitCameraFailed,
                        path + (kind == PathKind::nothing ? ": no such file on the camera" : ": a folder, not a file"));
  }
  if (toOutput) return downloadToOutput(session, path);
  int exitCode = downloadInto(session, target, lastComponent(path), [&](qllStream* stream) {
    return session.qll.qllGetFile(session.connH, path.c_str(), stream);
  });
  if (exitCode == kExitOK) std::fprintf(session.out, "%s -> %s\n", path.c_str(), target.path().c_str());
  return exitCode;
}

int commandPut(Session& session, const std::vector<std::string>& args) {
  const std::string& local = args[0];
  std::string path = cameraPath(args[1]);
  UploadSource source;
  if (int exitCode = openSource(session, local, &source)) return exitCode;
  if (int exitCode = expectCard(session, path, "cannot upload to")) return exitCode;
  if (int exitCode = makeWayFor(session, path)) return exitCode;
  ProgressBar bar(session.terminal(), lastComponent(local));
  UploadStream file(session, source.fd, bar, path);
  qllStream stream = file.record();
  char returned[camlink::kQllReturnedPathBytes] = {};
  camlink::qlError status = session.qll.qllPutFileReq(session.connH, path.c_str(), &stream, returned);
  bar.finish();
  std::string taken = returned[0] ? returned : path;
  if (interrupted()) return removeInterruptedUpload(session, taken);
  // The host's read reports the end of the data with the last block.
  if (status == kHostEndOfFile) status = 0;
  if (int exitCode = transferEnd(session, file, status, "uploading", local)) return exitCode;
  session.workDone = true;
  std::fprintf(session.out, "%s -> %s\n", local.c_str(), taken.c_str());
  return kExitOK;
}

}  // namespace sim::host
