// The emulated world's own resources, which its host program opens as a host
// application's resource file: the PTP camera of sim/ptp (USB product 0x3337,
// sim::ptp::kDefaultProductId) on the list of cameras driven with PTP. The
// library's own list is empty and its start-up reads the host's first, so
// without this file every camera is driven with the compact protocol.
// Compiled into <build>/sim/emulated-world.rsrc.

resource 'PID#' (3001, "PTP cameras") {
    list word {
        word 0x3337;
    }
}
