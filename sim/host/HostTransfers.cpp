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

// A download to standard output: the data on out, nothing else.
int downloadToOutput(Session& session, const std::string& path) {
  std::fflush(session.out);
  FileStream file(fileno(session.out), nullptr);
  qllStream stream = file.record();
  camlink::qlError status = session.qll.qllGetFile(session.connH, path.c_str(), &stream);
  return transferEnd(session, file, status, "downloading", "standard output");
}

}  // namespace

int downloadInto(Session& session, LocalTarget& target, const std::string& label,
                 const std::function<camlink::qlError(qllStream*)>& transfer) {
  std::string reason;
  if (!target.isOpen() && !target.open(&reason)) return session.fail(kExitLocalFile, reason);
  ProgressBar bar(session.terminal(), label);
  FileStream file(target.fd(), &bar);
  qllStream stream = file.record();
  camlink::qlError status = transfer(&stream);
  bar.finish();
  if (int exitCode = transferEnd(session, file, status, "downloading", target.path())) return exitCode;
  return target.commit(&reason) ? kExitOK : session.fail(kExitLocalFile, reason);
}

int commandGet(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 1, 2, "get FILE [LOCAL]")) return kExitUsage;
  std::string path = cameraPath(args[0]);
  bool toOutput = args.size() == 2 && args[1] == kStandardOutput;
  std::string local = args.size() == 2 ? args[1] : safeLocalName(path);
  if (local.empty()) return session.fail(kExitUsage, "no local name can be made of " + path + ": give LOCAL");
  LocalTarget target(local, session.options.force ? Taken::replace : Taken::refuse);
  std::string reason;
  // The local side first: a download that cannot be kept is not started.
  if (!toOutput && !target.open(&reason)) return session.fail(kExitLocalFile, reason);
  PathKind kind = PathKind::nothing;
  if (!session.check("looking for the file", kindOf(session, path, &kind))) return kExitCameraFailed;
  if (kind != PathKind::file) {
    return session.fail(kExitCameraFailed, path + (kind == PathKind::nothing ? ": no such file on the camera"
                                                                             : ": a folder, not a file"));
  }
  if (toOutput) return downloadToOutput(session, path);
  int exitCode = downloadInto(session, target, lastComponent(path), [&](qllStream* stream) {
    return session.qll.qllGetFile(session.connH, path.c_str(), stream);
  });
  if (exitCode == kExitOK) std::fprintf(session.out, "%s -> %s\n", path.c_str(), target.path().c_str());
  return exitCode;
}

int commandPut(Session& session, const std::vector<std::string>& args) {
  if (wrongArguments(session, args, 2, 2, "put LOCAL FILE")) return kExitUsage;
  const std::string& local = args[0];
  std::string path = cameraPath(args[1]);
  int fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return session.fail(kExitLocalFile, failureText("cannot read " + local, errno));
  struct stat info {};
  ::fstat(fd, &info);
  std::string refusal;
  if (!S_ISREG(info.st_mode)) refusal = local + " is not a file";
  if (S_ISREG(info.st_mode) && std::uint64_t(info.st_size) > kLargestUpload) {
    refusal = local + " is 4 GiB or larger: a camera takes files of less than 4 GiB";
  }
  if (!refusal.empty()) {
    ::close(fd);
    return session.fail(kExitLocalFile, refusal);
  }
  ProgressBar bar(session.terminal(), lastComponent(local));
  FileStream file(fd, &bar);
  qllStream stream = file.record();
  char returned[camlink::kQllReturnedPathBytes] = {};
  camlink::qlError status = session.qll.qllPutFileReq(session.connH, path.c_str(), &stream, returned);
  bar.finish();
  ::close(fd);
  // The host's read reports the end of the data with the last block.
  if (status == kHostEndOfFile) status = 0;
  int exitCode = transferEnd(session, file, status, "uploading", local);
  if (exitCode == kExitOK) std::fprintf(session.out, "%s -> %s\n", local.c_str(), returned[0] ? returned : path.c_str());
  return exitCode;
}

}  // namespace sim::host
