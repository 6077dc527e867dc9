// setui_r210's processing-parameter window (PPob 2200, class 'DPrm'), built
// on each press of the main window's button: the tabs 'Dpcl' of the sets
// the camera holds (titled from STR# 304 at run time), the view 'Dvie' of
// the five pop-ups 220 to 224 (their menus list the values of each field in
// the order of its items), the message 'TEXT' shown while no set exists,
// and the buttons of RidL 2200. It builds the add-set window (PPob 2201,
// 'SSet': the list 'Tadd' of the sets missing), the confirmation (PPob
// 2203, 'Conf': static texts 1000 to 1005) and the user tone-curve window
// (PPob 2202). Stream records: docs/platform-powerplant.md.
resource 'PPob' (2200, "Processing parameters") {
    object 'DPrm' {
        window 2200 proc documentProc bounds {70, 80, 380, 440} title "Processing Parameters"
               attributes titleBar, enabled, targetable;
        subs {
            object 'pgct' { pane 'Dpcl' frame {8, 8, 30, 352}; view; ostype 'Dpcl'; word 0; word 1; }
            object 'stxt' { pane 'TEXT' frame {50, 16, 110, 344} hidden; control; word 288, 0; pstring ""; }
            object 'view' {
                pane 'Dvie' frame {36, 8, 232, 352}; view;
                subs {
                    object 'popb' { pane 220 frame {10, 8, 32, 336}; control message 220 value 1 min 1 max 4; word 1008, 0; pstring "Tone curve:"; word 2220, 120; }
                    object 'popb' { pane 221 frame {42, 8, 64, 336}; control message 221 value 1 min 1 max 6; word 1008, 0; pstring "Intensity:"; word 2221, 120; }
                    object 'popb' { pane 222 frame {74, 8, 96, 336}; control message 222 value 1 min 1 max 5; word 1008, 0; pstring "Edge frequency:"; word 2222, 120; }
                    object 'popb' { pane 223 frame {106, 8, 128, 336}; control message 223 value 1 min 1 max 5; word 1008, 0; pstring "Fine:"; word 2223, 120; }
                    object 'popb' { pane 224 frame {138, 8, 160, 336}; control message 224 value 1 min 1 max 5; word 1008, 0; pstring "Normal:"; word 2224, 120; }
                    object 'pbut' { pane 'Bgmt' frame {170, 8, 190, 172}; control message 'Bgmt' max 1; word 368, 0; pstring "User Tone Curve..."; byte 0; }
                }
            }
            object 'pbut' { pane 'Badd' frame {276, 8, 296, 84}; control message 'Badd' max 1; word 368, 0; pstring "Add..."; byte 0; }
            object 'pbut' { pane 'Bdel' frame {276, 92, 296, 168}; control message 'Bdel' max 1; word 368, 0; pstring "Delete"; byte 0; }
            object 'pbut' { pane 'Bset' frame {276, 184, 296, 264} disabled; control message 'Bset' max 1; word 368, 0; pstring "Apply..."; byte 0; }
            object 'pbut' { pane 'Bclo' frame {276, 272, 296, 352}; control message 'Bclo' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (2200) { 220, 221, 222, 223, 224, 'Bgmt', 'Badd', 'Bdel', 'Bset', 'Bclo' }
resource 'MENU' (2220) { id 2220; title "Tone curve"; item "Standard"; item "User curve"; item "User curve 2"; item "User curve 3"; }
resource 'MENU' (2221) { id 2221; title "Intensity"; item "0"; item "1"; item "2"; item "3"; item "4"; item "5"; }
resource 'MENU' (2222) { id 2222; title "Edge frequency"; item "5 (high)"; item "4"; item "3"; item "2"; item "1 (low)"; }
resource 'MENU' (2223) { id 2223; title "Fine"; item "6"; item "7"; item "8"; item "9"; item "10"; }
resource 'MENU' (2224) { id 2224; title "Normal"; item "1"; item "2"; item "3"; item "4"; item "5"; }

resource 'PPob' (2201, "Add a set") {
    object 'SSet' {
        window 2201 proc movableDBoxProc bounds {100, 120, 260, 400} title "Add a Parameter Set"
               attributes titleBar, enabled, targetable;
        subs {
            object 'stxt' { pane 0 frame {10, 12, 28, 268}; control; word 288, 0; pstring "Add which set?"; }
            object 'txcl' { pane 'Tadd' frame {34, 12, 100, 268}; view; word 18, 256; ostype 'Tadd'; long 0; word 0; }
            object 'pbut' { pane 'Bccl' frame {124, 108, 144, 184}; control message 'Bccl' max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'B_ok' frame {124, 192, 144, 268} disabled; control message 'B_ok' max 1; word 368, 0; pstring "Add"; byte 1; }
        }
    }
}
resource 'RidL' (2201) { 'Bccl', 'B_ok' }

resource 'PPob' (2203, "Write the parameter set") {
    object 'Conf' {
        window 2203 proc movableDBoxProc bounds {100, 110, 330, 430} title "Write to the Camera"
               attributes titleBar, enabled, targetable;
        subs {
            object 'stxt' { pane 0 frame {12, 16, 30, 304}; control; word 288, 0; pstring "Write this parameter set to the camera?"; }
            object 'stxt' { pane 0 frame {40, 16, 58, 130}; control; word 288, 0; pstring "Set:"; }
            object 'stxt' { pane 1000 frame {40, 136, 58, 304}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {64, 16, 82, 130}; control; word 288, 0; pstring "Tone curve:"; }
            object 'stxt' { pane 1001 frame {64, 136, 82, 304}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {88, 16, 106, 130}; control; word 288, 0; pstring "Intensity:"; }
            object 'stxt' { pane 1002 frame {88, 136, 106, 304}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {112, 16, 130, 130}; control; word 288, 0; pstring "Edge frequency:"; }
            object 'stxt' { pane 1003 frame {112, 136, 130, 304}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {136, 16, 154, 130}; control; word 288, 0; pstring "Fine:"; }
            object 'stxt' { pane 1004 frame {136, 136, 154, 304}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {160, 16, 178, 130}; control; word 288, 0; pstring "Normal:"; }
            object 'stxt' { pane 1005 frame {160, 136, 178, 304}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'Bccl' frame {196, 128, 216, 208}; control message 'Bccl' max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'Bset' frame {196, 224, 216, 304}; control message 'Bset' max 1; word 368, 0; pstring "Write"; byte 1; }
        }
    }
}
resource 'RidL' (2203) { 'Bccl', 'Bset' }
