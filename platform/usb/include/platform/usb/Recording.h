// Recording of USB traffic to a capture file that standard packet tools read:
// pcap with the Linux usbmon link type (memory-mapped 64-byte header), one
// submission ('S') and one completion ('C') record per transfer, with setup
// packets and data.
//
// Setting the environment variable PLATFORM_USB_PCAP to a file path records a
// whole run of any program from its first transfer. Timestamps count from the
// platform clock's origin (manual time in tests gives fixed timestamps).
#pragma once

#include <string>

namespace platform::usb {

constexpr const char* kRecordingPathVariable = "PLATFORM_USB_PCAP";

// Starts recording every transfer into a new file at `path` (replacing a file
// there), ending any recording in progress. False when the file cannot be made.
bool startRecording(const std::string& path);
// Ends the recording in progress and closes its file; nothing when none runs.
void stopRecording();

}  // namespace platform::usb
