// setui_w12's own part of the personal-function page (panel 2 of the main
// settings dialog, newer/PersonalFunctionPage.r): the sub-panel of functions
// 19, 20 and 23, and the menus whose camera values differ from setui_r230's.
resource 'PPob' (514, "P.Fn 19, 20 and 23") {
    object 'view' {
        pane 514 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P19F' frame {4, 4, 22, 366}; control message 'P19F' max 1; word 0, 0; pstring "19: File numbering"; }
            object 'stxt' { pane 'p19b' frame {31, 24, 47, 84}; control; word 288, 0; pstring "Step: "; }
            object 'popb' { pane 'P19b' frame {28, 88, 50, 180}; control message 'P19b' value 1 min 1 max 4; word 1008, 0; pstring ""; word 527, 0; }
            object 'cbox' { pane 'P20F' frame {62, 4, 80, 366}; control message 'P20F' max 1; word 0, 0; pstring "20: Self-timer"; }
            object 'stxt' { pane 'p20a' frame {89, 24, 105, 104}; control; word 288, 0; pstring "Seconds: "; }
            object 'OrvT' { pane 'P20a' frame {86, 108, 108, 150}; control message 'P20a' max 999; word 272, 0; pstring "0"; word 3; byte 1; long 999, 0, 48, 57; }
            object 'cbox' { pane 'P23F' frame {120, 4, 138, 366}; control message 'P23F' max 1; word 0, 0; pstring "23: Timers"; }
            object 'stxt' { pane 'p23a' frame {147, 24, 163, 104}; control; word 288, 0; pstring "Metering: "; }
            object 'OrvT' { pane 'P23a' frame {144, 108, 166, 160}; control message 'P23a' max 9999; word 272, 0; pstring "0"; word 4; byte 1; long 9999, 0, 48, 57; }
            object 'stxt' { pane 'sec1' frame {147, 166, 163, 196}; control; word 288, 0; pstring " s"; }
            object 'stxt' { pane 'p23b' frame {173, 24, 189, 104}; control; word 288, 0; pstring "Review: "; }
            object 'OrvT' { pane 'P23b' frame {170, 108, 192, 160}; control message 'P23b' max 9999; word 272, 0; pstring "0"; word 4; byte 1; long 9999, 0, 48, 57; }
            object 'stxt' { pane 'sec2' frame {173, 166, 189, 196}; control; word 288, 0; pstring " s"; }
            object 'stxt' { pane 'p23c' frame {199, 24, 215, 104}; control; word 288, 0; pstring "Standby: "; }
            object 'OrvT' { pane 'P23c' frame {196, 108, 218, 160}; control message 'P23c' max 9999; word 272, 0; pstring "0"; word 4; byte 1; long 9999, 0, 48, 57; }
            object 'stxt' { pane 'sec3' frame {199, 166, 215, 196}; control; word 288, 0; pstring " s"; }
        }
    }
}

resource 'RidL' (514) { 'P19F', 'P19b', 'P20F', 'P20a', 'P23F', 'P23a', 'P23b', 'P23c' }

resource 'MENU' (527) { id 527; title "Step"; item "1"; item "2"; item "3"; item "4"; }
resource 'MENU' (533) { id 533; title "Drive"; item "Single"; item "Continuous"; item "Fast continuous"; item "Self-timer"; }
