// The host's sample cameras: an emulated compact camera of the catalogue and
// an emulated PTP camera, each with a small card of pictures in a DCF folder
// and the image its next capture produces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/compact/VirtualCompactCamera.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace sim::host {

// Where the card's pictures are, as the camera names them.
constexpr const char* kSampleDrive = "A:\\";
constexpr const char* kSampleFolder = "A:\\DCIM\\100QUILL";
constexpr const char* kSamplePtpFolder = "A:\\DCIM\\100VOREL";

// A camera of the sample model with the sample card in its slot; it keeps no
// record of what the host sends.
std::shared_ptr<compact::VirtualCompactCamera> makeSampleCamera();

// A PTP camera of the typical model (its product is not on the shipped PTP
// list) with the same pictures on card A: in kSamplePtpFolder.
std::shared_ptr<ptp::VirtualPtpCamera> makeSamplePtpCamera();

// Bytes shaped like a baseline JPEG of `size` bytes (more when that is too
// short for the frame): the start marker, a JFIF segment, a scan of
// pseudo-random data from `seed`, the end marker.
std::vector<std::uint8_t> jpegLikeImage(std::size_t size, std::uint32_t seed);

}  // namespace sim::host
