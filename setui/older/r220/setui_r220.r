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

// Its messages (STR# 300, the texts of the
// generation's STR# 130), the main camera window (PPob 500, its two panels
// 501 and 502, the listener lists 500, 501 and 502), the card states (STR#
// 502) and the card-size formats (STR# 503). Stream records:
// docs/platform-powerplant.md.
resource 'STR#' (300, "Messages") {
    "Do you want to format the card in the camera?";
    "Formatting the card. Please wait.";
    "The card has been formatted.";
    "The camera holds no user tone curve.";
    "The tone curve opened from a file has not been written to the camera. Close the window anyway?";
    "Personal function 25 uses this setting. Delete it and set personal function 25 back to its standard?";
    "Some settings have changed and have not been written to the camera. Close the window anyway?";
    "Do you want to delete %s?";
    "The camera could not be reached, or it sent a value outside its range. Check that it is connected and switched on.";
    "The card could not be formatted.";
    "The date and time must lie between 2000 and 2030.";
    "The second value of P.Fn 5 may lie at most three steps after the first.";
    "The number of P.Fn 20 lies outside its range.";
    "A number of P.Fn 23 lies outside its range.";
    "The owner's name is too long.";
    "The white balance has not been registered yet. Register it now?";
    "The camera's clock lies outside 2000 to 2030; the computer's time is shown.";
    "The tone curve could not be read.";
    "This is not a file of this kind; it was not used.";
    "The white balance could not be read.";
    "The colour matrix could not be read.";
    "The JPEG quality could not be read.";
    "All pictures on the card will be lost.";
    "A value read from the camera lies outside its range.";
    "The file could not be read or written.";
}
resource 'PPob' (500, "Main camera window") {
    object 'HoDl' {
        window 500 proc movableDBoxProc bounds {60, 60, 380, 520} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox default 'B_ok' cancel 'Bccl';
        subs {
            object 'pgct' { pane 'PCTL' frame {10, 10, 32, 450}; view; ostype 'PCTL'; word 500; word 1; }
            object 'mpvw' {
                pane 'MPVW' frame {38, 10, 278, 450}; view image 440, 240;
                word 2, 501, 502; word 1; ostype 'PCTL';
            }
            object 'pbut' { pane 'Bapp' frame {288, 170, 308, 250} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'Bccl' frame {288, 270, 308, 350}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'B_ok' frame {288, 370, 308, 450}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'STR#' (500, "Pages") { "Camera"; "Card and settings"; }
resource 'RidL' (500) { 'B_ok', 'Bccl', 'Bapp' }

resource 'PPob' (501, "Camera panel") {
    object 'view' {
        pane 'Pan1' frame {0, 0, 240, 440}; view;
        subs {
            object 'stxt' { pane 0 frame {12, 10, 30, 130}; control; word 288, 0; pstring "Model:"; }
            object 'stxt' { pane 'Cmdl' frame {12, 140, 30, 430}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {36, 10, 54, 130}; control; word 288, 0; pstring "Firmware:"; }
            object 'stxt' { pane 'Firm' frame {36, 140, 54, 430}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 'BdyP' frame {60, 10, 78, 130}; control; word 288, 0; pstring "Body number:"; }
            object 'stxt' { pane 'Body' frame {60, 140, 78, 430}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {92, 10, 110, 130}; control; word 288, 0; pstring "Owner:"; }
            object 'OrvT' {
                pane 'Name' frame {88, 140, 110, 400}; control message 'Name';
                word 272, 0; pstring ""; word 31; byte 4; long 0, 0, 32, 126;
            }
            object 'stxt' { pane 0 frame {124, 10, 142, 130}; control; word 288, 0; pstring "Date and time:"; }
            object 'clck' { pane 'Date' frame {120, 140, 142, 250}; control message 1000; word 242, 0; pstring ""; }
            object 'clck' { pane 'Time' frame {120, 260, 142, 360}; control message 1001; word 241, 0; pstring ""; }
            object 'pbut' { pane 'B_pc' frame {150, 140, 170, 360}; control message 'B_pc' max 1; word 368, 0; pstring "Set to Computer Time"; byte 0; }
            object 'stxt' { pane 0 frame {190, 10, 208, 130}; control; word 288, 0; pstring "Battery:"; }
            object 'cicb' { pane 'Pict' frame {184, 140, 216, 172}; control message 'Pict' max 1; word 129, 129; }
        }
    }
}
resource 'RidL' (501) { 'Name', 'Date', 'Time', 'B_pc' }

resource 'PPob' (502, "Card and settings panel") {
    object 'view' {
        pane 'Pan2' frame {0, 0, 240, 440}; view;
        subs {
            object 'stxt' { pane 0 frame {12, 10, 30, 130}; control; word 288, 0; pstring "Card:"; }
            object 'stxt' { pane 'Stat' frame {12, 140, 30, 430}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {36, 10, 54, 130}; control; word 288, 0; pstring "Free space:"; }
            object 'stxt' { pane 'Free' frame {36, 140, 54, 300}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {60, 10, 78, 130}; control; word 288, 0; pstring "Capacity:"; }
            object 'stxt' { pane 'Full' frame {60, 140, 78, 300}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'Bfmt' frame {86, 140, 106, 300}; control message 'Bfmt' max 1; word 368, 0; pstring "Format Card..."; byte 0; }
            object 'pbut' { pane 'Bpfn' frame {130, 140, 150, 360}; control message 'Bpfn' max 1; word 368, 0; pstring "Personal Functions..."; byte 0; }
            object 'pbut' { pane 'Bdev' frame {158, 140, 178, 360}; control message 'Bdev' max 1; word 368, 0; pstring "Processing Parameters..."; byte 0; }
            object 'pbut' { pane 'Bwbd' frame {186, 140, 206, 360}; control message 'Bwbd' max 1; word 368, 0; pstring "White Balance..."; byte 0; }
        }
    }
}
resource 'RidL' (502) { 'Bfmt', 'Bpfn', 'Bdev', 'Bwbd' }

resource 'STR#' (502, "Card states") { "A card is in the camera."; "No card"; }
resource 'STR#' (503, "Card sizes") { "%.1f KB"; "%.1f MB"; "%.2f GB"; }

// The white-balance window (PPob 800, class 'WBal'), built hidden with the
// main window: the registers' list 'Tpcc' (its rows made by the window: a
// register's name from STR# 800, then item 1 of STR# 801 when it is empty
// or item 2, a format of its caption), the file loaded ('Ewbd', shown
// only), the caption ('Ecap', at most 32 bytes) and the buttons of RidL 800.
resource 'PPob' (800, "White balance") {
    object 'WBal' {
        window 800 proc documentProc bounds {80, 80, 300, 520} title "PC White Balance"
               attributes closeBox, titleBar, enabled, targetable;
        dialogBox default 'Bclo' cancel 'Bclo';
        subs {
            object 'stxt' { pane 0 frame {12, 16, 30, 420}; control; word 288, 0; pstring "PC white-balance registers:"; }
            object 'OTCL' {
                pane 'Tpcc' frame {34, 16, 92, 424}; view image 408, 0;
                word 18, 0; ostype 'Tpcc'; long 0; word 0, 0;
            }
            object 'stxt' { pane 0 frame {110, 16, 128, 100}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'Ewbd' frame {106, 104, 128, 300} disabled; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'pbut' { pane 'Bref' frame {107, 314, 127, 424}; control message 'Bref' max 1; word 368, 0; pstring "Open File..."; byte 0; }
            object 'stxt' { pane 0 frame {144, 16, 162, 100}; control; word 288, 0; pstring "Caption:"; }
            object 'etxt' { pane 'Ecap' frame {140, 104, 162, 424} disabled; control message 'Ecap'; word 272, 0; pstring ""; word 32; byte 0; }
            object 'pbut' { pane 'Bdel' frame {182, 16, 202, 106} disabled; control message 'Bdel' max 1; word 368, 0; pstring "Delete"; byte 0; }
            object 'pbut' { pane 'Breg' frame {182, 234, 202, 324} disabled; control message 'Breg' max 1; word 368, 0; pstring "Register"; byte 0; }
            object 'pbut' { pane 'Bclo' frame {182, 334, 202, 424}; control message 'Bclo' max 1; word 368, 0; pstring "Close"; byte 1; }
        }
    }
}
resource 'RidL' (800) { 'Breg', 'Bdel', 'Bref', 'Bclo' }
resource 'STR#' (800, "PC white-balance registers") { "PC-1"; "PC-2"; "PC-3"; }
resource 'STR#' (801, "Register states") { " (empty)"; ": %s"; }
