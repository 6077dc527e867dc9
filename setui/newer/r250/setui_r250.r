// setui_r250's own resources: its messages, its one settings dialog and the
// list of the controls it listens to.

// The plug-in's messages, by item.
resource 'STR#' (300, "Messages") {
    "The settings could not be read from the camera.";
    "The values in this dialog are not valid.";
    "The camera's clock could not be set.";
    "The camera could not be reached. Check that it is connected and switched on.";
    "The settings could not be written to the camera.";
    "The camera's clock must lie between 2000 and 2030.";
    "Some settings have changed. Do you want to write them to the camera?";
    "The card could not be formatted.";
    "The camera could not be reached. Check that it is connected and switched on, then try again.";
    "The card has been formatted.";
    "The date and time must lie between 2000 and 2030.";
    "The file could not be saved.";
    "The file could not be read.";
    "This file is not a settings file of this camera.";
    "There is no card in the camera.";
    "All pictures on the card will be lost.";
    "The camera's clock could not be read; it shows the computer's time.";
    "The computer's clock lies outside 2000 to 2030; the camera's clock starts from 2000-01-01.";
    "The parameter set could not be registered.";
    "The tone curve could not be read.";
    "The white balance could not be read.";
    "The colour matrix could not be read.";
    "The JPEG quality could not be read.";
    "The camera holds values this program does not know; they are shown with their defaults.";
    "The file could not be opened.";
}

resource 'PPob' (500, "Camera settings") {
    object 'HoDl' {
        window 500 proc movableDBoxProc bounds {60, 60, 340, 560} title "Camera Settings"
               attributes closeBox, titleBar, enabled, targetable;
        dialogBox default 'BtOK' cancel 'BtCn';
        subs {
            object 'stxt' { pane 'LMdl' frame {12, 10, 28, 120}; control; word 288, 0; pstring "Model:"; }
            object 'stxt' { pane 'Cmdl' frame {12, 125, 28, 400}; control; word 288, 0; pstring ""; }
            object 'cicb' { pane 'Pict' frame {8, 450, 40, 482}; control message 'Pict' max 1; word 149, 149; }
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
            object 'pbut' { pane 'B_pc' frame {128, 365, 150, 490}; control message 'B_pc' max 1; word 368, 0; pstring "Set to Computer"; byte 0; }
            object 'stxt' { pane 'LFre' frame {172, 235, 188, 330}; control; word 288, 0; pstring "Free"; }
            object 'stxt' { pane 'LFul' frame {172, 335, 188, 430}; control; word 288, 0; pstring "Capacity"; }
            object 'stxt' { pane 'LCrd' frame {196, 10, 212, 120}; control; word 288, 0; pstring "Card:"; }
            object 'stxt' { pane 'StaC' frame {196, 125, 212, 230}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FreC' frame {196, 235, 212, 330}; control; word 288, 0; pstring "-"; }
            object 'stxt' { pane 'FulC' frame {196, 335, 212, 420}; control; word 288, 0; pstring "-"; }
            object 'pbut' { pane 'BfmC' frame {193, 425, 213, 490}; control message 'BfmC' max 1; word 368, 0; pstring "Format"; byte 0; }
            object 'pbut' { pane 'BtCn' frame {246, 320, 266, 400}; control message 901 max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'BtOK' frame {246, 410, 266, 490}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}

// The dialog listens to OK, Cancel, the clock button, the format button and
// the clocks.
resource 'RidL' (500) { 'BtOK', 'BtCn', 'B_pc', 'BfmC', 'Date', 'Time' }
