// Compiled by rezc while the tests are built (cmake/Resources.cmake); the
// tests open the result as a resource file.

resource 'STR#' (16100, "Preferences") {
    "camlink Preferences";
    "Second item";
}

resource 'CRTR' (16001) { 'CLNK' }

resource 'vers' (1) {
    version 1.2.3;
    stage release;
    shortVersion "1.2.3";
    longVersion "1.2.3, test build";
}
