// The main window of the plug-in tests whose main window is not built yet:
// a fixture dialog box of class 'HoDl' as PPob 500 (setui_w12, setui_r230,
// setui_r250). Their own resource files hold no main window; the tests open
// this file below them in the resource chain. The older plug-ins' own
// windows (PPob 1000 and 500 of their files) come before it.
resource 'PPob' (500, "Main window fixture") {
    object 'HoDl' {
        window 0 proc movableDBoxProc bounds {80, 80, 280, 480} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox;
    }
}

// The shared widgets: filtered edit fields (their maximum lengths given),
// text columns with and without their string list, fitted static texts.
resource 'PPob' (4000, "Widgets") {
    object 'dlog' {
        window 'WIDG' proc movableDBoxProc bounds {60, 60, 300, 500} title "Widgets"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox default 'Bok ';
        subs {
            // LEditText record, then max and min value, lowest and highest
            // accepted character: no key filter.
            object 'OrvT' {
                pane 'fldA' frame {10, 10, 32, 160}; control message 'fldA';
                word 272, 0; pstring ""; word 10; byte 0; long 99, 2, 32, 126;
            }
            // The printing-character key filter.
            object 'OrvT' {
                pane 'fldB' frame {40, 10, 62, 160}; control message 'fldB';
                word 272, 0; pstring ""; word 10; byte 4; long 99, 2, 32, 126;
            }
            // Digits only.
            object 'OrvT' {
                pane 'fldN' frame {70, 10, 92, 160}; control message 'fldN';
                word 272, 0; pstring ""; word 4; byte 1; long 3600, 0, 48, 57;
            }
            object 'OTCL' {
                pane 'list' frame {10, 180, 90, 330}; view image 150, 0;
                word 16, 0; long 0;   // table: row height, column width, selection message
                ostype 'dblM';        // column: double-click message
                word 0, 4000;         // text traits, string list
            }
            object 'OTCL' {
                pane 'none' frame {10, 340, 90, 430}; view image 90, 0;
                word 16, 0; long 0; ostype 'dblN'; word 0, 4999;
            }
            object 'RCst' { pane 'rcL ' frame {110, 10, 130, 200}; control; word 288, 0; pstring "Fitted text"; }
            object 'RCst' { pane 'rcC ' frame {140, 10, 160, 200}; control; word 288, 4001; pstring "Fitted text"; }
            object 'RCst' { pane 'rcR ' frame {170, 10, 190, 200}; control; word 288, 4002; pstring "Fitted text"; }
            object 'RCst' { pane 'rcE ' frame {200, 10, 220, 200}; control; word 288, 0; pstring ""; }
            object 'pbut' { pane 'Bok ' frame {200, 360, 220, 420}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'STR#' (4000, "Column rows") { "Daylight"; "Shade"; "Tungsten"; }
resource 'Txtr' (4001) { size 12; justification center; }
resource 'Txtr' (4002) { size 12; justification right; }

// The newer tone-curve graph, placed around its fixed square (window-local
// 132, 22 to 388, 278), its frame and grid in grey.
resource 'PPob' (4200, "Newer tone-curve graph") {
    object 'dlog' {
        window 'NGRA' proc movableDBoxProc bounds {60, 60, 460, 360} title "Tone curve"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox;
        subs {
            object 'Gmpa' { pane 'mpaG' frame {124, 14, 396, 286}; word 0x8000, 0x8000, 0x8000; }
        }
    }
}
// The older tone-curve graph: 256 pixels square at (10, 10), grid in grey.
resource 'PPob' (4201, "Older tone-curve graph") {
    object 'dlog' {
        window 'OGRA' proc movableDBoxProc bounds {60, 60, 336, 336} title "Tone curve"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox;
        subs {
            object 'Gmpa' { pane 'Gmpa' frame {10, 10, 266, 266}; word 0x8000, 0x8000, 0x8000; }
        }
    }
}
// The older graph 512 pixels square: more columns than the curve's tables
// have samples for.
resource 'PPob' (4202, "Tall older tone-curve graph") {
    object 'dlog' {
        window 'TGRA' proc movableDBoxProc bounds {40, 60, 572, 592} title "Tone curve"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox;
        subs {
            object 'Gmpa' { pane 'Gmpa' frame {10, 10, 522, 522}; word 0x8000, 0x8000, 0x8000; }
        }
    }
}
// Older graphs 2, 3 and 4 pixels high.
resource 'PPob' (4203, "Flat older tone-curve graphs") {
    object 'dlog' {
        window 'FGRA' proc movableDBoxProc bounds {60, 60, 120, 340} title "Tone curves"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox;
        subs {
            object 'Gmpa' { pane 'Gm2 ' frame {10, 10, 12, 266}; word 0x8000, 0x8000, 0x8000; }
            object 'Gmpa' { pane 'Gm3 ' frame {20, 10, 23, 266}; word 0x8000, 0x8000, 0x8000; }
            object 'Gmpa' { pane 'Gm4 ' frame {30, 10, 34, 266}; word 0x8000, 0x8000, 0x8000; }
        }
    }
}
// Card-size formats: good ones, and a list whose items are no float formats.
resource 'STR#' (4010, "Card sizes") { "%.1f KB"; "%.1f MB"; "%.2f GB"; }
resource 'STR#' (4011, "Bad card sizes") { "%s KB"; "%.1f %.1f MB"; "%n"; }
// Card-size formats whose width or precision would take gigabytes to fill.
resource 'STR#' (4012, "Huge card sizes") { "%.738888888G"; "%.2147483646f MB"; "%2147483647.2f GB"; }
