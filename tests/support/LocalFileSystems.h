// Files written through platform::files::PendingFile (the host's local
// files, the whole-file save) made as on file systems that lack what a file
// is named with: one that makes no unnamed file (O_TMPFILE refused), where
// the hidden named temporary stands in while it lives; one that has no
// no-replace rename either (NFS), where a new name is a second link; one
// that has no hard link either (an SMB share without Unix extensions, some
// FUSE mounts), where a new name is reserved first.
#pragma once

#include <cerrno>
#include <map>
#include <optional>

#include "WithoutUnnamedFiles.h"
#include "platform/files/PendingFile.h"

namespace testsupport {

// The file system refuses each of `refused`'s calls with its errno while
// this lives.
class RefusedNamingCalls {
 public:
  explicit RefusedNamingCalls(std::map<platform::files::NamingCall, int> refused) {
    platform::files::refuseNamingCallsForTests([refused](platform::files::NamingCall call) {
      auto found = refused.find(call);
      return found == refused.end() ? 0 : found->second;
    });
  }
  ~RefusedNamingCalls() { platform::files::refuseNamingCallsForTests({}); }
  RefusedNamingCalls(const RefusedNamingCalls&) = delete;
  RefusedNamingCalls& operator=(const RefusedNamingCalls&) = delete;
};

// The file systems a file is written on in the tests.
enum class LocalFileSystem {
  withUnnamedFiles,
  withoutUnnamedFiles,
  // Links, but neither unnamed files nor no-replace renames (NFS): a new
  // name is a second link of the temporary, which is then removed.
  withoutNoReplaceRenames,
  withoutLinks,  // nor unnamed files, nor no-replace renames
};
inline constexpr LocalFileSystem kLocalFileSystems[] = {
    LocalFileSystem::withUnnamedFiles, LocalFileSystem::withoutUnnamedFiles, LocalFileSystem::withoutNoReplaceRenames,
    LocalFileSystem::withoutLinks};

inline const char* describe(LocalFileSystem kind) {
  switch (kind) {
    case LocalFileSystem::withUnnamedFiles:
      return "an unnamed file";
    case LocalFileSystem::withoutUnnamedFiles:
      return "a named temporary file";
    case LocalFileSystem::withoutNoReplaceRenames:
      return "a named temporary file, links, no no-replace rename";
    case LocalFileSystem::withoutLinks:
      return "a named temporary file, no links, no no-replace rename";
  }
  return "";
}

// Files made as on `kind` while this lives, the calls of
// `alsoRefused` refused too. Where they lack them, no-replace renames
// answer EINVAL and links EPERM unless `alsoRefused` says otherwise.
class LocalFilesAsOn {
 public:
  explicit LocalFilesAsOn(LocalFileSystem kind, std::map<platform::files::NamingCall, int> alsoRefused = {}) {
    if (kind != LocalFileSystem::withUnnamedFiles) withoutUnnamed_.emplace();
    if (kind == LocalFileSystem::withoutNoReplaceRenames || kind == LocalFileSystem::withoutLinks) {
      alsoRefused.try_emplace(platform::files::NamingCall::renameNoReplace, EINVAL);
    }
    if (kind == LocalFileSystem::withoutLinks) alsoRefused.try_emplace(platform::files::NamingCall::link, EPERM);
    refused_.emplace(std::move(alsoRefused));
  }
  LocalFilesAsOn(const LocalFilesAsOn&) = delete;
  LocalFilesAsOn& operator=(const LocalFilesAsOn&) = delete;

 private:
  std::optional<WithoutUnnamedFiles> withoutUnnamed_;
  std::optional<RefusedNamingCalls> refused_;
};

}  // namespace testsupport
