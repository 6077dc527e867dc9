// setui_r220's own resources: the personal-function summary's string lists
// (the file line, the state line, each function's line with its state, 1
// on and 0 off, the separators before the first and each following value,
// the option names and the format of an option list).

resource 'STR#' (601, "Summary file") {
    "Settings of the file %s";
}
resource 'STR#' (602, "Summary state") {
    "The settings are those read from the camera.";
    "The settings differ from those in the camera.";
}
resource 'STR#' (603, "Summary functions") {
    "P.Fn 1 (%d)";
    "P.Fn 2 (%d)";
    "P.Fn 3 (%d)";
    "P.Fn 4 (%d)";
    "P.Fn 5 (%d)";
    "P.Fn 6 (%d)";
    "P.Fn 7 (%d)";
    "P.Fn 8 (%d)";
    "P.Fn 9 (%d)";
    "P.Fn 10 (%d)";
    "P.Fn 11 (%d)";
    "P.Fn 12 (%d)";
    "P.Fn 13 (%d)";
    "P.Fn 14 (%d)";
    "P.Fn 15 (%d)";
    "P.Fn 16 (%d)";
    "P.Fn 17 (%d)";
    "P.Fn 18 (%d)";
    "P.Fn 19 (%d)";
    "P.Fn 20 (%d)";
    "P.Fn 21 (%d)";
    "P.Fn 22 (%d)";
    "P.Fn 23 (%d): %d/%d/%d";
    "P.Fn 24 (%d)";
    "P.Fn 25 (%d)";
    "P.Fn 26 (%d)";
    "P.Fn 27 (%d)";
    "P.Fn 28 (%d)";
    "P.Fn 29 (%d)";
    "P.Fn 30 (%d)";
    "P.Fn 31 (%d)";
}
resource 'STR#' (604, "Summary separators") {
    ": ";
    ", ";
}
resource 'STR#' (605, "Function 1 options") {
    "option 1";
    "option 2";
    "option 3";
    "option 4";
    "option 5";
    "option 6";
}
resource 'STR#' (606, "Option list") {
    "(%s)";
}
resource 'STR#' (607, "Function 2 options") {
    "option 1";
    "option 2";
    "option 3";
    "option 4";
}
