// camlink's own resources: the preferences file and the default port
// selection, and the names of the port kinds. Compiled into
// camlink.bundle/Resources/camlink.rsrc.

// The preferences file in the user's Preferences folder: item 1 is its name.
resource 'STR#' (16100, "Preferences file") {
    "camlink Preferences";
}

// Its creator and file type.
resource 'CRTR' (16001, "Preferences creator") { 'VrCL' }
resource 'CRTR' (16002, "Preferences file type") { 'pref' }

// The selection used until the user chooses a port: port kind 4 (compact
// camera on USB), a speed text that no port kind uses, the camera model name
// and its USB product ID (0x3113), both as the camera catalogue has them.
resource 'STR#' (20000, "Default port") {
    "4";
    "0";
    "Vorel Quill 500";
    "12563";
}

// Names of the port kinds in the port selection.
resource 'STR#' (25114, "Port types") {
    "USB";
    "FireWire";
}

// The one text alert of the camera dialogs: the message in ^0, one OK button.
resource 'ALRT' (20101, "Message") {
    bounds {0, 0, 130, 400};
    items 20101;
    defaultButton 1;
    beeps 1;
}
resource 'DITL' (20101, "Message") {
    button {94, 310, 114, 380} "OK";
    staticText disabled {12, 70, 82, 380} "^0";
}

// Messages of the camera dialogs.
resource 'STR#' (25101, "Camera messages") {
    "The camera's information could not be read. Check that the camera is connected and switched on.";
    "The settings could not be written to the camera.";
    "The card could not be formatted.";
    "The card has been formatted.";
    "The development parameters could not be read from the camera.";
    "The parameter set could not be registered in the camera.";
    "The parameter file could not be saved.";
    "The parameter file could not be read.";
    "This file is not a parameter file.";
    "There is no card in the camera to format.";
    "The camera's clock was set outside 1998 to 2030; it has been set to the computer's date and time.";
}

// Card formatting.
resource 'STR#' (25109, "Card format") {
    "Choose the card to format:";
}

// The tabs of the development-parameter dialog: one per parameter set.
resource 'TABP' (27101, "Parameter sets") {
    largeTabs 0;
    tabList 27101;
    colorTable 0;
}
resource 'tab#' (27101, "Parameter sets") {
    tab "Set 1";
    tab "Set 2";
    tab "Set 3";
}

// The library's version, as qlGestalt('vers') answers it: the first four
// bytes: major 1 (BCD), minor and bug-fix 0, release stage, build 0.
resource 'vers' (1, "Version") {
    version 1.0.0;
    stage release;
    shortVersion "1.0";
    longVersion "1.0, camlink";
}
