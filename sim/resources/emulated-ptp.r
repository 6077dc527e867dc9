// The emulated world's addition to camlink's resources: the PTP camera of
// sim/ptp (USB product 0x3337, sim::ptp::kDefaultProductId) on the list of
// cameras driven with PTP. The list that the library builds in is empty, so
// without this resource every camera is driven with the compact protocol.
// Compiled with camlink.r into camlink.bundle/Resources/camlink.rsrc.

resource 'PID#' (3001, "PTP cameras") {
    list word {
        word 0x3337;
    }
}
