// The main settings dialog of setui_w12 and setui_r230: the window with its
// page controller, panels and buttons, the listeners' lists, and the panels
// of pages 1 and 3 (panel 2 is PersonalFunctionPage.r). No close box: the
// dialog ends by OK and Cancel.
resource 'PPob' (500, "Camera settings") {
    object 'HoDl' {
        window 500 proc movableDBoxProc bounds {60, 60, 480, 700} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'pgct' { pane 'PCTL' frame {10, 10, 30, 630}; view; ostype 'PCTL'; word 500; word 1; }
            object 'mpvw' {
                pane 'MPVW' frame {36, 10, 376, 630}; view image 620, 340;
                word 3, 501, 502, 503; word 1; ostype 'PCTL';
            }
            object 'pbut' { pane 'Bapp' frame {386, 370, 406, 450} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'BtCn' frame {386, 460, 406, 540}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {386, 550, 406, 630}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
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
        pane 'Pan1' frame {0, 0, 340, 620}; view;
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
// Panel 3, the detailed settings: one button per editor dialog, each with
// what it edits beside it. The page listens to the five buttons (RidL 503).
resource 'PPob' (503, "Detailed settings") {
    object 'view' {
        pane 'Pan3' frame {0, 0, 340, 620}; view;
        subs {
            object 'pbut' { pane 'Bdev' frame {20, 20, 40, 220}; control message 'Bdev' max 1; word 368, 0; pstring "Development Parameters..."; byte 0; }
            object 'stxt' { pane 0 frame {22, 236, 38, 600}; control; word 288, 0; pstring "Tone curve and levels of the three parameter sets"; }
            object 'pbut' { pane 'Btcd' frame {64, 20, 84, 220}; control message 'Btcd' max 1; word 368, 0; pstring "Tone Curves..."; byte 0; }
            object 'stxt' { pane 0 frame {66, 236, 82, 600}; control; word 288, 0; pstring "The camera's three user tone curves"; }
            object 'pbut' { pane 'Bwbd' frame {108, 20, 128, 220}; control message 'Bwbd' max 1; word 368, 0; pstring "White Balance..."; byte 0; }
            object 'stxt' { pane 0 frame {110, 236, 126, 600}; control; word 288, 0; pstring "The PC white-balance registers"; }
            object 'pbut' { pane 'Bjpg' frame {152, 20, 172, 220}; control message 'Bjpg' max 1; word 368, 0; pstring "JPEG Quality..."; byte 0; }
            object 'stxt' { pane 0 frame {154, 236, 170, 600}; control; word 288, 0; pstring "Compression of each image size"; }
            object 'pbut' { pane 'Bcmd' frame {196, 20, 216, 220}; control message 'Bcmd' max 1; word 368, 0; pstring "Colour Matrices..."; byte 0; }
            object 'stxt' { pane 0 frame {198, 236, 214, 600}; control; word 288, 0; pstring "Colour space and levels of the user colour matrices"; }
        }
    }
}
resource 'RidL' (503) { 'Bdev', 'Btcd', 'Bwbd', 'Bjpg', 'Bcmd' }
