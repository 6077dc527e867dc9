// The resources every plug-in of the older generation (setui_r210,
// setui_r220) shares: its messages and its alert views. A plug-in's own resources, in
// <generation>/<short name>/<name>.r, compile into the same resource file,
// <name>.bundle/Resources/<name>.rsrc.

// The plug-in's messages, by item (setui_r220 has the same as STR# 300).
resource 'STR#' (130, "Messages") {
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
    "The camera holds no processing-parameter set. Press Add to make one.";
    "The white balance has not been registered yet. Register it now?";
    "The camera's clock lies outside 2000 to 2030; the computer's time is shown.";
    "The tone curve could not be read.";
    "The file could not be read or written, or it is not a file of this kind.";
    "The processing-parameter set %s is not registered in the camera; P.Fn 25 keeps its setting.";
    "The PC white-balance register %s is not registered in the camera; P.Fn 25 keeps its setting.";
    "The JPEG quality could not be read.";
    "All pictures on the card will be lost.";
}

// The alert views: 130 two texts with OK and Cancel, 131 one text with OK
// (its button 'begs'; the progress dialog of a format too),
// 132 a question with OK (900, go ahead) and Cancel (901), 133 the
// white-balance confirmation. Each shows itself when created. Stream
// records: docs/platform-powerplant.md.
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
        window 0 proc movableDBoxProc bounds {120, 140, 240, 500} attributes showNew, titleBar, enabled, targetable;
        dialogBox default 'begs' cancel 'begs';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 75, 340}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'begs' frame {88, 270, 108, 340}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}

resource 'PPob' (132, "Question") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {120, 140, 240, 520} attributes showNew, titleBar, enabled, targetable;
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
        window 0 proc movableDBoxProc bounds {120, 140, 240, 520} attributes showNew, titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'stxt' { pane 'Msg1' frame {15, 20, 75, 360}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'BtCn' frame {88, 200, 108, 270}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {88, 290, 108, 360}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}


// The main window's battery icons, 16 x 16: 128 a full battery, 129 a low
// one, 133 the power adapter.
resource 'cicn' (128, "Battery full") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "g" 0x00B000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#ggggggggggg#...";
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
}
resource 'cicn' (129, "Battery low") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "r" 0xD00000FF;
    colour "w" 0xFFFFFFFF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#rrrwwwwwwww#...";
    row "#rrrwwwwwwww##..";
    row "#rrrwwwwwwww##..";
    row "#rrrwwwwwwww##..";
    row "#rrrwwwwwwww##..";
    row "#rrrwwwwwwww#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
}
resource 'cicn' (133, "Power adapter") {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "y" 0xF0C000FF;
    row "................";
    row "......#..#......";
    row "......#..#......";
    row "......#..#......";
    row "....########....";
    row "....#yyyyyy#....";
    row "....#yyyyyy#....";
    row "....#yyyyyy#....";
    row ".....#yyyy#.....";
    row "......####......";
    row ".......##.......";
    row ".......##.......";
    row ".......##.......";
    row "......####......";
    row "................";
    row "................";
}
