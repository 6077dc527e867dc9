// setui_r220's processing-parameter window (PPob 700, class 'DPrm') and its
// confirmation (PPob 701, class 'Conf'), created hidden with the main
// camera window: one tab per set (STR# 700 names them), the five pop-ups
// whose menus list the values of the camera-value tables in their order,
// and the buttons (Close answers Return, Enter and Escape, so that no key
// goes on to the main window); the confirmation's static texts 1000 to
// 1005 show the set's name and the five chosen items. Stream records:
// docs/platform-powerplant.md.
resource 'PPob' (700, "Processing parameters") {
    object 'DPrm' {
        window 700 proc movableDBoxProc bounds {70, 80, 360, 420} title "Processing Parameters"
               attributes titleBar, enabled, targetable;
        dialogBox default 'cloB' cancel 'cloB';
        subs {
            object 'pgct' { pane 'pclC' frame {8, 8, 30, 332}; view; ostype 'pclM'; word 700; word 1; }
            object 'popm' { pane 'tncP' frame {46, 16, 68, 324}; control message 'tncM' value 1 min 1 max 4; word 1008, 0; pstring "Tone curve:"; word 710, 110; }
            object 'popm' { pane 'itsP' frame {78, 16, 100, 324}; control message 'itsM' value 1 min 1 max 6; word 1008, 0; pstring "Intensity:"; word 711, 110; }
            object 'popm' { pane 'objP' frame {110, 16, 132, 324}; control message 'objM' value 1 min 1 max 5; word 1008, 0; pstring "Edge frequency:"; word 712, 110; }
            object 'popm' { pane 'finP' frame {142, 16, 164, 324}; control message 'finM' value 1 min 1 max 5; word 1008, 0; pstring "Fine:"; word 713, 110; }
            object 'popm' { pane 'nmlP' frame {174, 16, 196, 324}; control message 'nmlM' value 1 min 1 max 5; word 1008, 0; pstring "Normal:"; word 714, 110; }
            object 'pbut' { pane 'gmtB' frame {212, 16, 232, 180}; control message 'gmtM' max 1; word 368, 0; pstring "Tone Curves..."; byte 0; }
            object 'pbut' { pane 'setB' frame {256, 150, 276, 230} disabled; control message 'setM' max 1; word 368, 0; pstring "Apply..."; byte 0; }
            object 'pbut' { pane 'cloB' frame {256, 244, 276, 324}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 1; }
        }
    }
}
resource 'RidL' (700) { 'tncP', 'itsP', 'objP', 'finP', 'nmlP', 'gmtB', 'setB', 'cloB' }
resource 'STR#' (700, "Parameter sets") { "Set 1"; "Set 2"; "Set 3"; }
resource 'MENU' (710) { id 710; title "Tone curve"; item "Standard"; item "User curve 1"; item "User curve 2"; item "User curve 3"; }
resource 'MENU' (711) { id 711; title "Intensity"; item "0"; item "1"; item "2"; item "3"; item "4"; item "5"; }
resource 'MENU' (712) { id 712; title "Edge frequency"; item "5 (high)"; item "4"; item "3"; item "2"; item "1 (low)"; }
resource 'MENU' (713) { id 713; title "Fine"; item "6"; item "7"; item "8"; item "9"; item "10"; }
resource 'MENU' (714) { id 714; title "Normal"; item "1"; item "2"; item "3"; item "4"; item "5"; }

resource 'PPob' (701, "Write the parameter set") {
    object 'Conf' {
        window 701 proc movableDBoxProc bounds {100, 110, 330, 430} title "Write to the Camera"
               attributes titleBar, enabled, targetable;
        dialogBox default 'setB' cancel 'cclB';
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
            object 'pbut' { pane 'cclB' frame {196, 128, 216, 208}; control message 'cclM' max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'setB' frame {196, 224, 216, 304}; control message 'setM' max 1; word 368, 0; pstring "Write"; byte 1; }
        }
    }
}
resource 'RidL' (701) { 'cclB', 'setB' }
