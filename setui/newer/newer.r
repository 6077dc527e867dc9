// The resources every plug-in of the newer generation (setui_w12,
// setui_r230, setui_r250) shares: its alert views, card texts and battery
// icons. Each plug-in numbers its messages (STR# 300) its own way: those of
// setui_w12 and setui_r230 are in Messages.r, setui_r250's in setui_r250.r.
// A plug-in's own resources, in <generation>/<short name>/<name>.r, compile
// into the same resource file, <name>.bundle/Resources/<name>.rsrc.

// The alert views: 130 two texts with OK and Cancel, 131 one text with OK,
// 132 a question with OK (900) and Cancel (901), 133 the white-balance
// confirmation with Register (900), Cancel (901) and Don't Register ('B_no')
// (130 shows itself: its code never shows it). The alert code shows the others. Stream records:
// docs/platform-powerplant.md.
resource 'PPob' (130, "Confirmation with two texts") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {120, 140, 260, 520} attributes showNew, titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 55, 360}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 'Msg2' frame {60, 20, 100, 360}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'BtCn' frame {108, 200, 128, 270}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {108, 290, 128, 360}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}

resource 'PPob' (131, "Message") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {120, 140, 240, 500} attributes titleBar, enabled, targetable;
        dialogBox default 'begs' cancel 'begs';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 75, 340}; control; word 288, 0; pstring ""; }
            // setui_r250's format progress disables the button while it formats.
            object 'pbut' { pane 'begs' frame {88, 270, 108, 340}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}

resource 'PPob' (132, "Question") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {120, 140, 240, 520} attributes titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 75, 360}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'BtCn' frame {88, 200, 108, 270}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {88, 290, 108, 360}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}

resource 'PPob' (133, "White-balance confirmation") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {120, 140, 240, 540} attributes titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 75, 380}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'B_no' frame {88, 20, 108, 140}; control message 'B_no' max 1; word 368, 0; pstring "Don't Register"; byte 0; }
            object 'pbut' { pane 'BtCn' frame {88, 210, 108, 280}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {88, 290, 108, 380}; control message 900 max 1; word 368, 0; pstring "Register"; byte 1; }
        }
    }
}


// The memory cards: a card's status, and its size texts (a format with one
// floating-point conversion: below 1 MB in KB, else in MB).
resource 'STR#' (502, "Card status") { "Ready"; "No card"; }
resource 'STR#' (503, "Card sizes") { "%.0f KB"; "%.2f MB"; }

// The battery: 148 low, 149 normal, 150 half (setui_r250), 151 on external power.
resource 'cicn' (148, "Battery low") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "r" 0xD00000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#rrr........##..";
    row "#rrr........##..";
    row "#rrr........##..";
    row "#rrr........##..";
    row "#rrr........#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
    row "................";
}
resource 'cicn' (149, "Battery normal") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "g" 0x00B000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
    row "................";
}
resource 'cicn' (150, "Battery half") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "y" 0xE0B000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#yyyyyy.....##..";
    row "#yyyyyy.....##..";
    row "#yyyyyy.....##..";
    row "#yyyyyy.....##..";
    row "#yyyyyy.....#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
    row "................";
}
resource 'cicn' (151, "External power") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "b" 0x2060E0FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#bbbbbbbbbbb##..";
    row "#bbbbbbbbbbb##..";
    row "#bbbbbbbbbbb##..";
    row "#bbbbbbbbbbb##..";
    row "#bbbbbbbbbbb#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
    row "................";
}

// The personal-function summary (setui_w12, setui_r230): the file line
// (item 1 setui_r230, item 2 setui_w12), the state line, each function's
// line with its state (1 on, 0 off), the separators before a value and
// after an option name, the option names of functions 1 and 2 and the
// format of an option list.
resource 'STR#' (601, "Summary file") {
    "Settings of the file %s";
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
    "P.Fn 23 (%d)";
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
    " ";
    "; ";
}
resource 'STR#' (605, "Function 1 options") {
    "Program";
    "Shutter priority";
    "Aperture priority";
    "Manual";
    "Bulb";
}
resource 'STR#' (606, "Option list") {
    "(%s)";
}
resource 'STR#' (607, "Function 2 options") {
    "Evaluative";
    "Partial";
    "Spot";
    "Centre-weighted";
}
