// The development-parameter dialog of setui_w12 and setui_r230 (PPob 700,
// class 'DPrm'), created hidden: a tab per parameter set, the tone-curve
// pop-up (the standard curve; the stored user curves are added at run
// time), the two level sliders, Apply and Close (linked with the controls
// by its RidL); and its confirmation (PPob 701, class 'Conf'), created
// hidden by the dialog: the set, its tone curve and levels (static texts
// 1000 to 1003), Set and Cancel. Stream records:
// docs/platform-powerplant.md.
resource 'PPob' (700, "Development parameters") {
    object 'DPrm' {
        window 700 proc movableDBoxProc bounds {60, 80, 300, 420} title "Development Parameters"
               attributes titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'tabs' {
                pane 'Dtab' frame {8, 8, 36, 332}; control message 'tabM' value 1 min 1 max 3;
                word 128, 0; pstring ""; word 700;
            }
            object 'popb' {
                pane 'tncP' frame {54, 16, 76, 324}; control message 'tncM' value 1 min 1 max 1;
                word 1008, 0; pstring "Tone curve:"; word 700, 100;
            }
            object 'stxt' { pane 0 frame {98, 16, 116, 112}; control; word 288, 0; pstring "Sharpness:"; }
            object 'slid' { pane 'ShSl' frame {96, 120, 116, 324}; control message 'ShSM' value 0 min 0 max 5; word 0, 0; pstring ""; }
            object 'stxt' { pane 0 frame {138, 16, 156, 112}; control; word 288, 0; pstring "Contrast:"; }
            object 'slid' { pane 'CoSl' frame {136, 120, 156, 324}; control message 'CoSM' value 3 min 1 max 5; word 0, 0; pstring ""; }
            object 'pbut' { pane 'setB' frame {200, 154, 220, 234}; control message 'setM' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'cloB' frame {200, 244, 220, 324}; control message 'cloM' max 1; word 368, 0; pstring "Close"; byte 0; }
        }
    }
}
resource 'RidL' (700) { 'tncP', 'ShSl', 'CoSl', 'setB', 'cloB' }
resource 'tab#' (700) { tab "Set 1"; tab "Set 2"; tab "Set 3"; }
resource 'MENU' (700) { id 700; title "Tone curve"; item "Standard"; }
// The sets' names in the confirmation, and the user tone curves' menu items.
resource 'STR#' (901, "Parameter sets") { "Set 1"; "Set 2"; "Set 3"; }
resource 'STR#' (902, "User tone curves") { "User curve 1"; "User curve 2"; "User curve 3"; }

resource 'PPob' (701, "Development parameter confirmation") {
    object 'Conf' {
        window 701 proc movableDBoxProc bounds {100, 120, 300, 420} title "Set Development Parameters"
               attributes modal, titleBar, enabled, targetable;
        dialogBox;
        subs {
            object 'stxt' { pane 0 frame {14, 16, 32, 284}; control; word 288, 0; pstring "Write these values to the camera?"; }
            object 'stxt' { pane 0 frame {44, 16, 62, 116}; control; word 288, 0; pstring "Parameters:"; }
            object 'stxt' { pane 1000 frame {44, 120, 62, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {68, 16, 86, 116}; control; word 288, 0; pstring "Tone curve:"; }
            object 'stxt' { pane 1001 frame {68, 120, 86, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {92, 16, 110, 116}; control; word 288, 0; pstring "Sharpness:"; }
            object 'stxt' { pane 1002 frame {92, 120, 110, 284}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 0 frame {116, 16, 134, 116}; control; word 288, 0; pstring "Contrast:"; }
            object 'stxt' { pane 1003 frame {116, 120, 134, 284}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'setB' frame {164, 114, 184, 194}; control message 'setM' max 1; word 368, 0; pstring "Set"; byte 0; }
            object 'pbut' { pane 'ccnB' frame {164, 204, 184, 284}; control message 'cclM' max 1; word 368, 0; pstring "Cancel"; byte 0; }
        }
    }
}
resource 'RidL' (701) { 'setB', 'ccnB' }
