/*
 * Makes damaged copies of a plug-in bundle for tests by copying the bundle folder, reading its
 * .rsrc file, changing it and writing it back. Byte edits apply to the raw file, while resource
 * edits decode the file into Resources, change that list and encode it again. Layout damage walks
 * a PPob's tag stream to find an object's record, then overwrites the multi-panel view's first
 * panel ID, overwrites a pane's byte or halves the resource. When a change reports nothing to
 * damage, or the copy fails, the call adds a test failure and returns false.
 */
#include "DamagedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/resources/ResourceContainer.h"

namespace testsupport {
namespace {

using platform::resources::Resource;

constexpr ResType kPPob = FOUR_CHAR_CODE("PPob");
// The two layouts of a cycle, IDs no plug-in uses.
constexpr SInt16 kCycleFirst = 30001;
constexpr SInt16 kCycleSecond = 30002;
// In a multi-panel view's record: the pane's 26 bytes and the view's 25,
// then the panel count (u16) and the first panel's PPob ID (s16).
constexpr std::size_t kFirstPanelOffset = 26 + 25 + 2;

// Big-endian read, e.g. bytes 00 00 01 02 give 258. The caller keeps at + 4 within bytes.
UInt32 wordAt(const std::vector<UInt8>& bytes, std::size_t at) {
  return UInt32(bytes[at]) << 24 | UInt32(bytes[at + 1]) << 16 | UInt32(bytes[at + 2]) << 8 | bytes[at + 3];
}
// Appends the low `count` bytes most significant first, e.g. value 0x0102 with count 2 appends 01
// 02.
void putBytes(std::vector<UInt8>& bytes, UInt32 value, int count) {
  for (int k = count - 1; k >= 0; --k) bytes.push_back(UInt8(value >> (8 * k)));
}

// Where the record of the layout's first object that `wanted(class, record
// start)` picks begins.
template <typename Wanted>
std::optional<std::size_t> recordAt(const std::vector<UInt8>& layout, Wanted&& wanted) {
  // The first 2 bytes are the layout's version, which is skipped.
  std::size_t at = 2;  // the version
  while (at + 4 <= layout.size()) {
    const UInt32 tag = wordAt(layout, at);
    at += 4;
    // Tags other than 'objd' carry no length here, so only the tag word is passed. 'end.' stops
    // the walk.
    if (tag != FOUR_CHAR_CODE("objd")) {
      if (tag == FOUR_CHAR_CODE("end.")) break;
      continue;  // 'begs', 'ends'
    }
    // Room is needed for the length word and the class word after it.
    if (at + 8 > layout.size()) break;
    const std::size_t length = wordAt(layout, at);
    // A record claiming more bytes than remain stops the walk with no result.
    if (at + 4 + length > layout.size()) break;
    // `wanted` gets the class word and the offset just past it, which is also what is returned.
    // The length covers the class word and the record, hence the step of 4 + length.
    if (wanted(wordAt(layout, at + 4), at + 8)) return at + 8;
    at += 4 + length;
  }
  return std::nullopt;
}

// Where the first panel ID of the layout's first multi-panel view lies.
std::optional<std::size_t> firstPanelIDAt(const std::vector<UInt8>& layout) {
  // The bound keeps the 2-byte panel ID inside the data, so a truncated view is passed over.
  const std::optional<std::size_t> record = recordAt(layout, [&](UInt32 type, std::size_t start) {
    return type == FOUR_CHAR_CODE("mpvw") && start + kFirstPanelOffset + 2 <= layout.size();
  });
  if (!record) return std::nullopt;
  return *record + kFirstPanelOffset;
}

// A layout of one multi-panel view showing `panel`.
std::vector<UInt8> panelShowing(SInt16 panel) {
  // Zeroed pane and view fields put the panel count at offset 51 and the panel ID at 53, which is
  // kFirstPanelOffset, so firstPanelIDAt finds it.
  std::vector<UInt8> record(26 + 25, 0);
  putBytes(record, 1, 2);  // one panel
  putBytes(record, UInt16(panel), 2);
  putBytes(record, 1, 2);  // shown first
  putBytes(record, 0, 4);  // no switch message
  std::vector<UInt8> layout;
  putBytes(layout, 2, 2);
  putBytes(layout, FOUR_CHAR_CODE("objd"), 4);
  // The length counts the class word plus the record.
  putBytes(layout, UInt32(4 + record.size()), 4);
  putBytes(layout, FOUR_CHAR_CODE("mpvw"), 4);
  layout.insert(layout.end(), record.begin(), record.end());
  putBytes(layout, FOUR_CHAR_CODE("end."), 4);
  return layout;
}

Resource* findResource(std::vector<Resource>& resources, ResType type, SInt16 id) {
  for (Resource& resource : resources) {
    if (resource.type == type && resource.id == id) return &resource;
  }
  return nullptr;
}

bool cutShort(std::vector<Resource>& resources, ResType type, SInt16 id) {
  Resource* resource = findResource(resources, type, id);
  if (resource == nullptr) return false;
  // Integer halving, e.g. 101 bytes become 50.
  resource->data.resize(resource->data.size() / 2);
  return true;
}

bool damage(std::vector<Resource>& resources, SInt16 mainWindowID, LayoutDamage how) {
  if (how == LayoutDamage::kCutShort) return cutShort(resources, kPPob, mainWindowID);
  Resource* main = findResource(resources, kPPob, mainWindowID);
  if (main == nullptr) return false;
  const std::optional<std::size_t> at = firstPanelIDAt(main->data);
  if (!at) return false;
  // The panel ID is written big-endian, high byte first.
  const SInt16 panel = how == LayoutDamage::kPanelNamesItsWindow ? mainWindowID : kCycleFirst;
  main->data[*at] = UInt8(UInt16(panel) >> 8);
  main->data[*at + 1] = UInt8(panel);
  if (how == LayoutDamage::kPanelCycle) {
    // Each added layout shows the other, so following the main window's panel gives kCycleFirst,
    // then kCycleSecond, then kCycleFirst again.
    resources.push_back({kPPob, kCycleFirst, "", panelShowing(kCycleSecond)});
    resources.push_back({kPPob, kCycleSecond, "", panelShowing(kCycleFirst)});
  }
  return true;
}

bool damage(std::vector<Resource>& resources, const PaneByte& how) {
  Resource* layout = findResource(resources, kPPob, how.layout);
  if (layout == nullptr) return false;
  const std::vector<UInt8>& bytes = layout->data;
  const std::optional<std::size_t> record = recordAt(bytes, [&](UInt32, std::size_t start) {
    // A pane's record starts with its ID, so the first word of each record is compared.
    return start + 4 <= bytes.size() && wordAt(bytes, start) == how.paneID;
  });
  // `at` must fall inside the resource's data.
  if (!record || *record + how.at >= bytes.size()) return false;
  layout->data[*record + how.at] = how.value;
  return true;
}

// Copies the bundle and hands its resource file's bytes to `change`, which
// answers false when they hold nothing of what it damages.
template <typename Change>
bool copyWithChangedFile(const std::filesystem::path& bundles, const std::string& plugin,
                         const std::filesystem::path& into, Change&& change) {
  const std::string bundleName = plugin + ".bundle";
  std::error_code error;
  std::filesystem::create_directories(into, error);
  // Only the error left by the copy is checked.
  std::filesystem::copy(bundles / bundleName, into / bundleName, std::filesystem::copy_options::recursive, error);
  if (error) {
    ADD_FAILURE() << "copying " << bundleName << ": " << error.message();
    return false;
  }
  const std::filesystem::path file = into / bundleName / "Resources" / (plugin + ".rsrc");
  std::ifstream in(file, std::ios::binary);
  // A file that can't be read gives empty bytes, and `change` then finds nothing in them.
  std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!change(bytes)) {
    ADD_FAILURE() << file << " holds nothing of what the test damages";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The result is whether the flush succeeded.
  return bool(out.flush());
}

// The same through the file's resources, encoded again afterwards.
template <typename Change>
bool copyWithChangedResources(const std::filesystem::path& bundles, const std::string& plugin,
                              const std::filesystem::path& into, Change&& change) {
  // A file that doesn't decode counts as holding nothing to damage.
  return copyWithChangedFile(bundles, plugin, into, [&](std::vector<UInt8>& bytes) {
    std::optional<std::vector<Resource>> resources = platform::resources::decodeResourceFile(bytes);
    if (!resources || !change(*resources)) return false;
    bytes = platform::resources::encodeResourceFile(std::move(*resources));
    return true;
  });
}

}  // namespace

bool copyPluginWithDamagedLayout(const std::filesystem::path& bundles, const std::string& plugin, SInt16 mainWindowID,
                                 LayoutDamage how, const std::filesystem::path& into) {
  return copyWithChangedResources(
      bundles, plugin, into, [&](std::vector<Resource>& resources) { return damage(resources, mainWindowID, how); });
}

bool copyPluginWithDamagedPane(const std::filesystem::path& bundles, const std::string& plugin,
                               const std::vector<PaneByte>& how, const std::filesystem::path& into) {
  return copyWithChangedResources(bundles, plugin, into, [&](std::vector<Resource>& resources) {
    // all_of stops at the first pane not found, which leaves later bytes unchanged and fails the
    // copy.
    return std::all_of(how.begin(), how.end(), [&](const PaneByte& byte) { return damage(resources, byte); });
  });
}

bool copyPluginWithResourceCutShort(const std::filesystem::path& bundles, const std::string& plugin, ResType type,
                                    SInt16 id, const std::filesystem::path& into) {
  return copyWithChangedResources(bundles, plugin, into,
                                  [&](std::vector<Resource>& resources) { return cutShort(resources, type, id); });
}

bool copyPluginWithChangedResource(const std::filesystem::path& bundles, const std::string& plugin, ResType type,
                                   SInt16 id, const std::function<void(std::vector<UInt8>&)>& change,
                                   const std::filesystem::path& into) {
  return copyWithChangedResources(bundles, plugin, into, [&](std::vector<Resource>& resources) {
    Resource* resource = findResource(resources, type, id);
    if (resource == nullptr) return false;
    change(resource->data);
    return true;
  });
}

bool copyPluginWithDamagedFile(const std::filesystem::path& bundles, const std::string& plugin, std::size_t offset,
                               UInt8 value, const std::filesystem::path& into) {
  return copyWithChangedFile(bundles, plugin, into, [&](std::vector<UInt8>& bytes) {
    // An offset past the end of the file counts as nothing to damage.
    if (offset >= bytes.size()) return false;
    bytes[offset] = value;
    return true;
  });
}

}  // namespace testsupport
