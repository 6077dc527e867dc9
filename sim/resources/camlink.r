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
