// The tone-curve dialog of setui_w12 and setui_r230 (PPob 750, class
// 'UGmt'), created hidden: three tables on tabs, the graph around its fixed
// square (window-local 132, 22 to 388, 278), the note shown instead of it
// for a table without a curve, the file's name, the channel pop-up and the
// buttons its RidL links. Stream records: docs/platform-powerplant.md.
resource 'PPob' (750, "Tone curve") {
    object 'UGmt' {
        window 750 proc movableDBoxProc bounds {60, 80, 510, 380} title "Tone Curve"
               attributes titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'tabs' {
                pane 'tcvC' frame {8, 8, 36, 292}; control message 'tcvM' value 1 min 1 max 3;
                word 128, 0; pstring ""; word 750;
            }
            object 'stxt' { pane 0 frame {52, 22, 70, 62}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'gmtE' frame {50, 66, 72, 278}; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'popm' {
                pane 'rgbP' frame {84, 22, 106, 278}; control message 'rgbM' value 1 min 1 max 4;
                word 1008, 0; pstring "Channel:"; word 750, 70;
            }
            object 'Gmpa' { pane 'mpaG' frame {128, 18, 392, 282}; word 0x8000, 0x8000, 0x8000; }
            object 'stxt' { pane 'sTXT' frame {240, 30, 290, 270} hidden; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'opnB' frame {416, 22, 436, 102}; control message 'opnM' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'pbut' { pane 'setB' frame {416, 115, 436, 185}; control message 'setM' max 1; word 368, 0; pstring "Set"; byte 0; }
            object 'pbut' { pane 'cloB' frame {416, 208, 436, 278}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (750) { 'rgbP', 'opnB', 'setB', 'cloB' }
resource 'tab#' (750) { tab "Curve 1"; tab "Curve 2"; tab "Curve 3"; }
resource 'MENU' (750) { id 750; title "Channel"; item "All channels"; item "Red"; item "Green"; item "Blue"; }
