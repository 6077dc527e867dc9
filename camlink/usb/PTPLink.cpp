#include "usb/PTPLink.h"

#include <atomic>

namespace camlink {

namespace {

constexpr SInt32 kNoUsableInterface = -2;
constexpr SInt32 kBadArgument = -1;
constexpr IOReturn kNoOpenCamera = -1;

// The stand-in for a link that is not installed: it opens no camera.
const PTPLinkEntries kNoPTPLink = {
    .PTP_OpenCamera = [](PTPInfo* info) { return info ? kNoUsableInterface : kBadArgument; },
    .PTP_CloseCamera = [] {},
    .ReadInterruptPTP_X = [](void*, UInt32, IOAsyncCallback1) { return kNoOpenCamera; },
};

std::atomic<const PTPLinkEntries*> gInstalledLink{&kNoPTPLink};

}  // namespace

PTPInfo gPTPInfo;

void InstallPTPLink(const PTPLinkEntries* link) { gInstalledLink = link ? link : &kNoPTPLink; }

const PTPLinkEntries& PTPLink() { return *gInstalledLink.load(); }

}  // namespace camlink
