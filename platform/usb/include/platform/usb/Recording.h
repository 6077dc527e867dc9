// Recording of USB traffic to a capture file that standard packet tools read:
// pcap with the Linux usbmon link type (memory-mapped 64-byte header), one
// submission ('S') and one completion ('C') record per transfer, with setup
// packets and data.
//
// Setting the environment variable PLATFORM_USB_PCAP to a file path records a
// whole run of any program from its first transfer; a file that cannot be
// made there is said on stderr and the program runs unrecorded. Timestamps
// count from the platform clock's origin (manual time in tests gives fixed
// timestamps).
//
// A recording is only ever a regular file: a FIFO or a device at the path is
// refused without waiting for it, and the file never takes descriptor 0, 1 or
// 2 (a program started with standard output closed does not write its
// output into it). A write that fails (a full disk) ends the recording with
// one warning on stderr; the program goes on.
#pragma once

#include <string>

namespace platform::usb {

constexpr const char* kRecordingPathVariable = "PLATFORM_USB_PCAP";

// Starts recording every transfer into a new file at `path` (replacing a
// regular file there), ending any recording in progress. False when the file
// cannot be made or what is at `path` is not a regular file.
bool startRecording(const std::string& path);
// Ends the recording in progress and closes its file; nothing when none runs.
void stopRecording();

}  // namespace platform::usb
