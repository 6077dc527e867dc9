#include "remote/PTPEntryPoints.h"

#include <atomic>

namespace camlink {
namespace {

// No PTP link: every entry empty.
constexpr PTPEntryPoints kNoPTPLink{};

std::atomic<const PTPEntryPoints*> gInstalledEntries{&kNoPTPLink};

}  // namespace

void InstallPTPEntryPoints(const PTPEntryPoints* entries) { gInstalledEntries = entries ? entries : &kNoPTPLink; }

const PTPEntryPoints& PTPEntries() { return *gInstalledEntries.load(); }

}  // namespace camlink
