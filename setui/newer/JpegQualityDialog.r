// The JPEG-quality dialog of setui_w12 and setui_r230 (PPob 900, class
// 'JqDl'), created hidden: per image size a label, the fine icon (levels 6
// to 10) over the normal one (1 to 5) inside the engraved frame the dialog
// draws (window-local left 67 to 117), and the level slider; Apply and
// Close, which its RidL links with the sliders. Stream records:
// docs/platform-powerplant.md.
resource 'PPob' (900, "JPEG quality") {
    object 'JqDl' {
        window 900 proc movableDBoxProc bounds {60, 80, 310, 420} title "JPEG Quality"
               attributes titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'stxt' { pane 0 frame {28, 8, 44, 62}; control; word 288, 0; pstring "Large"; }
            object 'icnc' { pane 'LIco' frame {20, 76, 52, 108}; control; word 0, 0; pstring ""; word 900; }
            object 'icnc' { pane 'LIcN' frame {20, 76, 52, 108} hidden; control; word 0, 0; pstring ""; word 901; }
            object 'slid' { pane 'LQSl' frame {26, 130, 46, 330}; control message 'LQSM' value 8 min 1 max 10; word 0, 0; pstring ""; }
            object 'stxt' { pane 0 frame {74, 8, 90, 62}; control; word 288, 0; pstring "Middle 1"; }
            object 'icnc' { pane 'M1Ic' frame {66, 76, 98, 108}; control; word 0, 0; pstring ""; word 900; }
            object 'icnc' { pane 'M1IN' frame {66, 76, 98, 108} hidden; control; word 0, 0; pstring ""; word 901; }
            object 'slid' { pane 'M1Sl' frame {72, 130, 92, 330}; control message 'M1SM' value 8 min 1 max 10; word 0, 0; pstring ""; }
            object 'stxt' { pane 0 frame {120, 8, 136, 62}; control; word 288, 0; pstring "Middle 2"; }
            object 'icnc' { pane 'M2Ic' frame {112, 76, 144, 108}; control; word 0, 0; pstring ""; word 900; }
            object 'icnc' { pane 'M2IN' frame {112, 76, 144, 108} hidden; control; word 0, 0; pstring ""; word 901; }
            object 'slid' { pane 'M2Sl' frame {118, 130, 138, 330}; control message 'M2SM' value 8 min 1 max 10; word 0, 0; pstring ""; }
            object 'stxt' { pane 0 frame {166, 8, 182, 62}; control; word 288, 0; pstring "Small"; }
            object 'icnc' { pane 'SIco' frame {158, 76, 190, 108}; control; word 0, 0; pstring ""; word 900; }
            object 'icnc' { pane 'SIcN' frame {158, 76, 190, 108} hidden; control; word 0, 0; pstring ""; word 901; }
            object 'slid' { pane 'SQSl' frame {164, 130, 184, 330}; control message 'SQSM' value 8 min 1 max 10; word 0, 0; pstring ""; }
            object 'pbut' { pane 'setB' frame {212, 150, 232, 230}; control message 'setM' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'cloB' frame {212, 245, 232, 325}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (900) { 'LQSl', 'M1Sl', 'M2Sl', 'SQSl', 'setB', 'cloB' }


// The quality icons: a smooth picture for the fine levels, a blocky one for
// the normal levels.
resource 'iclR' (900, "Fine") {
    colour "#" 0x000000FF;
    colour "b" 0x80B0E0FF;
    colour "g" 0x308030FF;
    colour "y" 0xF0D020FF;
    row "########################";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbybbbbbb#";
    row "#bbbbbbbbbbbbbyyyyybbbb#";
    row "#bbbbbbbbbbbbbyyyyybbbb#";
    row "#bbbbbbbbbbbbyyyyyyybbb#";
    row "#bbbbbbbbbbbbbyyyyybbbb#";
    row "#bbbbbbbbbbbbbyyyyybbbb#";
    row "#bbbbbbbbbbbbbbbybbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbgbbbbbbbbbbbbb#";
    row "#bbbbbbbggggbbbbbbbbbbb#";
    row "#bbbbbbgggggggbbbbbbbbb#";
    row "#bbbbbggggggggggbbbbbbb#";
    row "#bbbbggggggggggggbbbbbb#";
    row "#bbbggggggggggggbbbbbbb#";
    row "#bbggggggggggggbbbbbbbb#";
    row "#bggggggggggggbbbbbbbbb#";
    row "########################";
}
resource 'iclR' (901, "Normal") {
    colour "#" 0x000000FF;
    colour "b" 0x80B0E0FF;
    colour "g" 0x308030FF;
    colour "y" 0xF0D020FF;
    row "########################";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbyyyyyyyybb#";
    row "#bbbbbbbbbbbbyyyyyyyybb#";
    row "#bbbbbbbbbbbbyyyyyyyybb#";
    row "#bbbbbbbbbbbbyyyyyyyybb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbbbbbbbbbbbbbbbbbbb#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "#ggggbbbbggggbbbbggggbb#";
    row "#ggggbbbbggggbbbbggggbb#";
    row "#ggggbbbbggggbbbbggggbb#";
    row "#ggggbbbbggggbbbbggggbb#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "#bbbbggggbbbbggggbbbbgg#";
    row "########################";
}
