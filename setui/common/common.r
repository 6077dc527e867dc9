// The resources every settings plug-in shares, compiled into each plug-in's
// resource file beside its generation's.

// The alert of a main window whose layout cannot be read (a damaged or
// missing PPob, a panel naming a layout it is in): the person is told that
// the plug-in, not the camera, is at fault.
resource 'STR#' (140, "Damaged layout") {
    "The settings cannot be shown: this plug-in's window layout is damaged. Install the plug-in again.";
}
