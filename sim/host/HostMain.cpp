// camlink-host: the host application of the README. It finds camlink's
// bundle in the folder `bundles` beside the program (or on
// PLATFORM_BUNDLE_PATH), the driver bundles in the Resources folder of the
// emulated drivers' host folder (or of PLATFORM_MAIN_BUNDLE) and the
// settings plug-ins beside camlink, opens the emulated world's resource file
// (in `sim` beside the program), plugs the emulated cameras in (the PTP and
// reflex ones on request) and runs one command.
#include "ProgramMain.h"

int main(int argc, char** argv) { return sim::host::programMain(argc, argv); }
