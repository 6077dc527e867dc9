// The main settings dialog of setui_w12 and setui_r230: the window with its
// page controller, panels and buttons, the listeners' lists, and the panels
// of the three pages (those of pages 2 and 3 empty views until their pages
// are built).
resource 'PPob' (500, "Camera settings") {
    object 'HoDl' {
        window 500 proc movableDBoxProc bounds {60, 60, 420, 600} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'pgct' { pane 'PCTL' frame {10, 10, 30, 530}; view; ostype 'PCTL'; word 500; word 1; }
            object 'mpvw' {
                pane 'MPVW' frame {36, 10, 316, 530}; view image 520, 280;
                word 3, 501, 502, 503; word 1; ostype 'PCTL';
            }
            object 'pbut' { pane 'Bapp' frame {326, 270, 346, 350} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'BtCn' frame {326, 360, 346, 440}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {326, 450, 346, 530}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'STR#' (500, "Pages") { "Basic Settings"; "Personal Functions"; "Detailed Settings"; }

// The window listens to OK, Cancel and Apply; page 1 to its clocks, the
// clock button and the owner name.
resource 'RidL' (500) { 'BtOK', 'BtCn', 'Bapp' }
resource 'RidL' (501) { 'Date', 'Time', 'B_pc', 'Name' }

resource 'PPob' (501, "Basic settings") {
    object 'view' {
        pane 'Pan1' frame {0, 0, 280, 520}; view;
        subs {
            object 'stxt' { pane 'LMdl' frame {12, 10, 28, 120}; control; word 288, 0; pstring "Model:"; }
            object 'stxt' { pane 'Cmdl' frame {12, 125, 28, 400}; control; word 288, 0; pstring ""; }
            object 'cicb' { pane 'Pict' frame {8, 470, 40, 502}; control message 'Pict' max 1; word 149, 149; }
            object 'stxt' { pane 'LFrm' frame {36, 10, 52, 120}; control; word 288, 0; pstring "Firmware:"; }
            object 'stxt' { pane 'Firm' frame {36, 125, 52, 260}; control; word 288, 0; pstring ""; }
            object 'stxt' { pane 'BdyP' frame {60, 10, 76, 120}; control; word 288, 0; pstring "Body number:"; }
            object 'stxt' { pane 'Body' frame {60, 125, 76, 260}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'LOwn' frame {96, 10, 112, 120}; control; word 288, 0; pstring "Owner:"; }
            object 'OrvT' {
                pane 'Name' frame {92, 125, 114, 400}; control message 'Name';
                word 272, 0; pstring ""; word 31; byte 4; long 0, 0, 32, 126;
            }
            object 'stxt' { pane 'LClk' frame {132, 10, 148, 120}; control; word 288, 0; pstring "Date and time:"; }
            object 'clck' { pane 'Date' frame {128, 125, 150, 245}; control message 'date'; word 242, 0; pstring ""; }
            object 'clck' { pane 'Time' frame {128, 255, 150, 355}; control message 'time'; word 241, 0; pstring ""; }
            object 'pbut' { pane 'B_pc' frame {128, 365, 150, 510}; control message 'B_pc' max 1; word 368, 0; pstring "Set to Computer"; byte 0; }
            object 'stxt' { pane 'LFre' frame {172, 235, 188, 330}; control; word 288, 0; pstring "Free"; }
            object 'stxt' { pane 'LFul' frame {172, 335, 188, 430}; control; word 288, 0; pstring "Capacity"; }
            object 'stxt' { pane 'LCd1' frame {196, 10, 212, 120}; control; word 288, 0; pstring "Card 1:"; }
            object 'stxt' { pane 'StaC' frame {196, 125, 212, 230}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FreC' frame {196, 235, 212, 330}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FulC' frame {196, 335, 212, 430}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'LCd2' frame {224, 10, 240, 120}; control; word 288, 0; pstring "Card 2:"; }
            object 'stxt' { pane 'StaS' frame {224, 125, 240, 230}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FreS' frame {224, 235, 240, 330}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FulS' frame {224, 335, 240, 430}; control; word 288, 0; pstring "-"; }
            // setui_r230's page shows its format buttons (they start nothing).
            object 'pbut' { pane 'BfmC' frame {193, 440, 213, 510} hidden; control message 'BfmC' max 1; word 368, 0; pstring "Format"; byte 0; }
            object 'pbut' { pane 'BfmS' frame {221, 440, 241, 510} hidden; control message 'BfmS' max 1; word 368, 0; pstring "Format"; byte 0; }
        }
    }
}
resource 'PPob' (502, "Personal functions") {
    object 'view' { pane 'Pan2' frame {0, 0, 280, 520}; view; }
}
resource 'PPob' (503, "Detailed settings") {
    object 'view' { pane 'Pan3' frame {0, 0, 280, 520}; view; }
}
