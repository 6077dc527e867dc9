// setui_r210's user tone-curve window (PPob 2202, class 'UGmt'), created
// hidden by the processing-parameter window: the file's name, the channel
// pop-up, the graph (256 pixels square) and the buttons its RidL links.
// Stream records: docs/platform-powerplant.md.
resource 'PPob' (2202, "User tone curve") {
    object 'UGmt' {
        window 2202 proc movableDBoxProc bounds {60, 80, 440, 380} title "User Tone Curve"
               attributes titleBar, enabled, targetable;
        subs {
            object 'stxt' { pane 0 frame {14, 12, 32, 50}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'Egmt' frame {12, 54, 34, 288}; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'popb' {
                pane 'Prgb' frame {44, 12, 66, 288}; control message 'Prgb' value 1 min 1 max 4;
                word 1008, 0; pstring "Channel:"; word 2202, 70;
            }
            object 'Gmpa' { pane 'Gmpa' frame {78, 22, 334, 278}; word 0x8000, 0x8000, 0x8000; }
            object 'pbut' { pane 'Bopn' frame {348, 12, 368, 92}; control message 'Bopn' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'pbut' { pane 'Bset' frame {348, 110, 368, 190} disabled; control message 'Bset' max 1; word 368, 0; pstring "Set"; byte 0; }
            object 'pbut' { pane 'Bclo' frame {348, 208, 368, 288}; control message 'Bclo' max 1; word 368, 0; pstring "Close"; byte 1; }
        }
    }
}
resource 'RidL' (2202) { 'Prgb', 'Bopn', 'Bset', 'Bclo' }
resource 'MENU' (2202) { id 2202; title "Channel"; item "All channels"; item "Red"; item "Green"; item "Blue"; }
