// A folder of a camera's card as host tests look at it, through the
// emulated world and not through the host: its files by name, each file's
// contents in a form a failure can show.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/compact/VirtualCompactCamera.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace qlltest {

using FolderFiles = std::map<std::string, std::string>;  // a folder's files: name, contents

// A file's contents as a test compares them: a short file's text, a larger
// one by its size and a hash, so that a failure says little more than which.
std::string contentsOf(const std::string& text);
std::string contentsOf(const std::vector<std::uint8_t>& bytes);

// A camera as a test reaches it: the options that choose it, and the files
// of one folder of its card as the camera holds them (names as stored).
struct FolderView {
  std::vector<std::string> options;
  std::function<FolderFiles()> files;
};

// The compact camera's folder A:\DCIM\100QUILL; the camera is the first listed.
FolderView compactFolder(std::shared_ptr<sim::compact::VirtualCompactCamera> camera);
// The PTP camera's folder A:\DCIM\100VOREL; the camera is the second listed.
FolderView ptpFolder(std::shared_ptr<sim::ptp::VirtualPtpCamera> camera);
// Every file of a PTP camera's card (A by default), wherever the camera
// filed it, by its path below the card ("DCIM\100VOREL\IMG_0001.JPG",
// "X.FIR"); the camera is the second listed.
FolderView ptpCard(std::shared_ptr<sim::ptp::VirtualPtpCamera> camera,
                   std::uint32_t storage = sim::ptp::StorageSpec{}.id);
// The folder A:\DCIM\100REFLX of the reflex camera behind the USB driver,
// second listed.
FolderView reflexFolder();

}  // namespace qlltest
