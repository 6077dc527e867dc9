// The white-balance dialog of setui_w12 and setui_r230 (PPob 800, class
// 'WBal'), created hidden: the three PC white-balance entries (a row each,
// selecting one tells 'TpcM'), the name of the file read for the selected
// entry, its caption (32 bytes at most) and the buttons its RidL links with
// the caption; Escape is Close. Stream records: docs/platform-powerplant.md.
resource 'PPob' (800, "White balance") {
    object 'WBal' {
        window 800 proc movableDBoxProc bounds {60, 80, 284, 440} title "White Balance"
               attributes titleBar, enabled, targetable;
        dialogBox cancel 'Bcls';
        subs {
            object 'stxt' { pane 0 frame {12, 16, 28, 344}; control; word 288, 0; pstring "PC white balance in the camera:"; }
            object 'OTCL' {
                pane 'Tpcc' frame {32, 16, 84, 344}; view image 328, 48;
                word 16, 328; ostype 'TpcM'; long 0; word 0, 0;
            }
            object 'stxt' { pane 0 frame {102, 16, 118, 80}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'Ewbd' frame {100, 84, 122, 250} disabled; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'pbut' { pane 'Bopn' frame {101, 264, 121, 344}; control message 'BopM' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'stxt' { pane 0 frame {142, 16, 158, 80}; control; word 288, 0; pstring "Caption:"; }
            object 'etxt' { pane 'Ecap' frame {140, 84, 162, 344}; control message 'EcaM'; word 272, 0; pstring ""; word 32; byte 0; }
            object 'pbut' { pane 'Bdel' frame {184, 16, 204, 96} disabled; control message 'BdeM' max 1; word 368, 0; pstring "Delete"; byte 0; }
            object 'pbut' { pane 'Breg' frame {184, 168, 204, 248} disabled; control message 'BreM' max 1; word 368, 0; pstring "Register"; byte 0; }
            object 'pbut' { pane 'Bcls' frame {184, 264, 204, 344}; control message 'BclM' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (800) { 'Ecap', 'Bopn', 'Bdel', 'Breg', 'Bcls' }

// The rows: an entry's name joined with its state, a free entry's text
// used as it stands, a registered entry's a format taking its caption (one
// %s). The entries' names alone, for the deletion question, are STR# 802
// (PersonalFunctionPage.r).
resource 'STR#' (800, "Entries") { "PC-1: "; "PC-2: "; "PC-3: "; }
resource 'STR#' (801, "Entry states") { "(not registered)"; "%s"; }
