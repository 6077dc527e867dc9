// setui_r220's tone-curve window (PPob 702, class 'UGmt'), created hidden
// with the parameter window: one page per user curve, the file's name, the
// channel pop-up, the graph (256 pixels square) and the buttons its RidL
// links (Close answers Return, Enter and Escape, so that no key goes on to
// the main window). Stream records: docs/platform-powerplant.md.
resource 'PPob' (702, "Tone curve") {
    object 'UGmt' {
        window 702 proc movableDBoxProc bounds {60, 80, 480, 380} title "Tone Curve"
               attributes titleBar, enabled, targetable;
        dialogBox default 'cloB' cancel 'cloB';
        subs {
            object 'pgct' { pane 'tcvC' frame {8, 8, 30, 292}; view; ostype 'tcvM'; word 702; word 1; }
            object 'stxt' { pane 0 frame {46, 12, 64, 50}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'gmtE' frame {44, 54, 66, 288}; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'popm' {
                pane 'rgbP' frame {76, 12, 98, 288}; control message 'rgbM' value 1 min 1 max 4;
                word 1008, 0; pstring "Channel:"; word 702, 70;
            }
            object 'Gmpa' { pane 'mpaG' frame {110, 22, 366, 278}; word 0x8000, 0x8000, 0x8000; }
            object 'pbut' { pane 'opnB' frame {386, 12, 406, 92}; control message 'opnM' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'pbut' { pane 'setB' frame {386, 110, 406, 190} disabled; control message 'setM' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'cloB' frame {386, 208, 406, 288}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 1; }
        }
    }
}
resource 'RidL' (702) { 'rgbP', 'opnB', 'setB', 'cloB' }
resource 'STR#' (702, "Tone-curve pages") { "Curve 1"; "Curve 2"; "Curve 3"; }
resource 'MENU' (702) { id 702; title "Channel"; item "All channels"; item "Red"; item "Green"; item "Blue"; }
