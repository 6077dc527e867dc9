/*
 * Builds FolderView values that let tests read one card folder, or a whole card, straight from the
 * emulated cameras rather than through the host. Each view pairs the command options that choose
 * the camera with a lambda that captures the camera, or nothing for the reflex driver's camera,
 * and builds a fresh name-to-contents map on every call, so it shows the card as it stands at that
 * moment. Every file's contents pass through contentsOf, which keeps failure messages short.
 */
#include "CardFolders.h"

#include "SampleCamera.h"
#include "sim/ReflexWorld.h"

namespace qlltest {

std::string contentsOf(const std::string& text) {
  constexpr std::size_t kShownBytes = 64;
  // At most 64 bytes come back unchanged; a 65-byte text becomes "65 bytes #" followed by its
  // std::hash, so equal contents still compare equal.
  if (text.size() <= kShownBytes) return text;
  return std::to_string(text.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(text));
}

std::string contentsOf(const std::vector<std::uint8_t>& bytes) {
  return contentsOf(std::string(bytes.begin(), bytes.end()));
}

FolderView compactFolder(std::shared_ptr<sim::compact::VirtualCompactCamera> camera) {
  return {{}, [camera] {
            FolderFiles files;
            std::optional<sim::compact::MemoryCard> card = camera->camera().card(sim::host::kSampleDrive);
            for (const sim::compact::CardFile& file : card->findFolder("DCIM\\100QUILL")->files) {
              files[file.name] = contentsOf(*file.bytes());
            }
            return files;
          }};
}

FolderView ptpFolder(std::shared_ptr<sim::ptp::VirtualPtpCamera> camera) {
  return {{"--camera", "2"}, [camera] {
            FolderFiles files;
            // A default StorageSpec's id, the same storage the header gives as card A.
            const std::uint32_t storage = sim::ptp::StorageSpec{}.id;
            std::uint32_t folderHandle = camera->camera().findObject(storage, "DCIM\\100VOREL")->handle;
            for (const sim::ptp::ObjectRecord& object : camera->camera().objects()) {
              // Keeps only the folder's direct children; objects in subfolders have another parent
              // and are left out.
              if (object.parent != folderHandle) continue;
              // An object announced whose data never came has none.
              files[object.name] = object.bytes() ? contentsOf(*object.bytes()) : "(no data)";
            }
            return files;
          }};
}

FolderView ptpCard(std::shared_ptr<sim::ptp::VirtualPtpCamera> camera, std::uint32_t storage) {
  return {{"--camera", "2"}, [camera, storage] {
            FolderFiles files;
            for (const sim::ptp::ObjectRecord& object : camera->camera().objects()) {
              // Folders carry no contents, so only file objects on the chosen storage are listed.
              if (object.storageId != storage || object.isFolder()) continue;
              std::string path = object.name;
              // Prepends each parent's name until object() yields none: a file under 100VOREL
              // under DCIM gives "DCIM\100VOREL\IMG_0001.JPG".
              for (auto parent = camera->camera().object(object.parent); parent;
                   parent = camera->camera().object(parent->parent)) {
                path = parent->name + "\\" + path;
              }
              files[path] = object.bytes() ? contentsOf(*object.bytes()) : "(no data)";
            }
            return files;
          }};
}

FolderView reflexFolder() {
  return {{"--camera", "2"}, [] {
            FolderFiles files;
            const std::string prefix = "DCIM\\100REFLX\\";
            for (const auto& [path, bytes] : sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files) {
              // The path must start with the prefix and hold no further backslash after it, so
              // "DCIM\100REFLX\IMG.JPG" is kept as "IMG.JPG" and "DCIM\100REFLX\SUB\X.JPG" is
              // dropped.
              if (path.rfind(prefix, 0) == 0 && path.find('\\', prefix.size()) == std::string::npos) {
                files[path.substr(prefix.size())] = contentsOf(bytes);
              }
            }
            return files;
          }};
}

}  // namespace qlltest
