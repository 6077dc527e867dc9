// The colour-matrix dialog of setui_w12 and setui_r230 (PPob 950, class
// 'CMDl'), created hidden: the matrix pop-up, the colour space and the two
// level pop-ups, Set and Close (linked by its RidL); and its confirmation
// (PPob 951, class 'CMCn'), created hidden by the dialog: the matrix's name
// and the three values (static texts 1000 to 1003), Set and Cancel. Stream
// records: docs/platform-powerplant.md.
resource 'PPob' (950, "Colour matrix") {
    object 'CMDl' {
        window 950 proc movableDBoxProc bounds {60, 80, 262, 400} title "Colour Matrix"
               attributes titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'popb' {
                pane 'PBct' frame {14, 16, 36, 304}; control message 'PBcM' value 1 min 1 max 7;
                word 1008, 0; pstring "Matrix:"; word 950, 110;
            }
            object 'popb' {
                pane 'Col1' frame {56, 16, 78, 304}; control message 'Col1' value 1 min 1 max 2;
                word 1008, 0; pstring "Colour space:"; word 951, 110;
            }
            object 'popb' {
                pane 'Col2' frame {88, 16, 110, 304}; control message 'Col2' value 3 min 1 max 5;
                word 1008, 0; pstring "Saturation:"; word 952, 110;
            }
            object 'popb' {
                pane 'Col3' frame {120, 16, 142, 304}; control message 'Col3' value 3 min 1 max 5;
                word 1008, 0; pstring "Colour tone:"; word 952, 110;
            }
            object 'pbut' { pane 'setB' frame {166, 134, 186, 214}; control message 'setM' max 1; word 368, 0; pstring "Set"; byte 0; }
            object 'pbut' { pane 'cloB' frame {166, 224, 186, 304}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (950) { 'Col1', 'Col2', 'Col3', 'setB', 'cloB' }
resource 'MENU' (950) {
    id 950; title "Matrix";
    item "Matrix 1"; item "Matrix 2"; item "Matrix 3"; item "Matrix 4"; item "Matrix 5";
    item "User matrix 1"; item "User matrix 2";
}
resource 'MENU' (951) { id 951; title "Colour space"; item "sRGB"; item "Wide gamut RGB"; }
resource 'MENU' (952) { id 952; title "Level"; item "-2"; item "-1"; item "0"; item "+1"; item "+2"; }
// The user matrices' names in the confirmation.
resource 'STR#' (900, "User matrices") { "User matrix 1"; "User matrix 2"; }

resource 'PPob' (951, "Colour matrix confirmation") {
    object 'CMCn' {
        window 951 proc movableDBoxProc bounds {100, 120, 300, 420} title "Set Colour Matrix"
               attributes modal, titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'stxt' { pane 0 frame {14, 16, 32, 284}; control; word 288, 0; pstring "Write these values to the camera?"; }
            object 'stxt' { pane 0 frame {44, 16, 62, 116}; control; word 288, 0; pstring "Matrix:"; }
            object 'stxt' { pane 1000 frame {44, 120, 62, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {68, 16, 86, 116}; control; word 288, 0; pstring "Colour space:"; }
            object 'stxt' { pane 1001 frame {68, 120, 86, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {92, 16, 110, 116}; control; word 288, 0; pstring "Saturation:"; }
            object 'stxt' { pane 1002 frame {92, 120, 110, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {116, 16, 134, 116}; control; word 288, 0; pstring "Colour tone:"; }
            object 'stxt' { pane 1003 frame {116, 120, 134, 284}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'setB' frame {164, 114, 184, 194}; control message 'setM' max 1; word 368, 0; pstring "Set"; byte 0; }
            object 'pbut' { pane 'ccnB' frame {164, 204, 184, 284}; control message 'cclM' max 1; word 368, 0; pstring "Cancel"; byte 0; }
        }
    }
}
resource 'RidL' (951) { 'setB', 'ccnB' }
