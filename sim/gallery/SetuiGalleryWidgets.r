// The settings plug-ins' shared widgets and pop-up menus, for the gallery:
// filtered edit fields, a text column from a string list, static texts that
// fit their text, pop-up menus. Stream records: docs/platform-powerplant.md
// and docs/setui.md.
resource 'PPob' (4100, "Widgets") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {80, 80, 380, 580} title "Shared widgets"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox default 'BtOK';
        subs {
            object 'stxt' { pane 0 frame {14, 16, 32, 140}; control; word 288, 0; pstring "Owner name:"; }
            object 'OrvT' {
                pane 'Eown' frame {10, 150, 32, 330}; control message 'EowM';
                word 272, 0; pstring "Studio Kiri"; word 31; byte 4; long 0, 0, 32, 126;
            }
            object 'stxt' { pane 0 frame {44, 16, 62, 140}; control; word 288, 0; pstring "Interval (s):"; }
            object 'OrvT' {
                pane 'P23a' frame {40, 150, 62, 210}; control message 'P23M';
                word 272, 0; pstring "120"; word 4; byte 1; long 3600, 0, 48, 57;
            }
            object 'stxt' { pane 0 frame {74, 16, 92, 140}; control; word 288, 0; pstring "Tone curve:"; }
            object 'popb' {
                pane 'tncP' frame {70, 150, 92, 330}; control message 'tncM' value 1 min 1 max 1;
                word 1008, 0; pstring ""; word 4100, 0;
            }
            object 'popm' {
                pane 'rgbP' frame {100, 16, 122, 330}; control message 'rgbM' value 2 min 1 max 4;
                word 1008, 0; pstring "Channel:"; word 4101, 134;
            }
            object 'stxt' { pane 0 frame {10, 350, 28, 490}; control; word 288, 0; pstring "White balance:"; }
            object 'OTCL' {
                pane 'Tpcc' frame {30, 350, 126, 484}; view image 134, 0;
                word 16, 0; long 0; ostype 'TpcM'; word 4100, 4100;
            }
            object 'stxt' { pane 0 frame {140, 16, 158, 300}; control; word 288, 0; pstring "Static texts fitted to their text:"; }
            object 'RCst' { pane 'rcL ' frame {162, 16, 180, 480}; control; word 288, 0; pstring "Flush left"; }
            object 'RCst' { pane 'rcC ' frame {186, 16, 204, 480}; control; word 288, 4101; pstring "Centred text"; }
            object 'RCst' { pane 'rcR ' frame {210, 16, 228, 480}; control; word 288, 4102; pstring "Flush right"; }
            object 'pbut' { pane 'BtOK' frame {260, 410, 280, 480}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'MENU' (4100) { id 4100; title "Tone curve"; item "Standard"; }
resource 'MENU' (4101) { id 4101; title "Channel"; item "All"; item "Red"; item "Green"; item "Blue"; }
resource 'STR#' (4100, "White-balance registers") { "Register 1"; "Register 2"; "Register 3"; "Daylight"; "Cloudy"; }
resource 'STR#' (4101, "User curves") { "User curve 1"; "User curve 2"; "User curve 3"; }
resource 'Txtr' (4100) { size 12; }
resource 'Txtr' (4101) { size 12; justification center; }
resource 'Txtr' (4102) { size 12; justification right; }

// The tone-curve graphs: the newer one around its fixed square (window-local
// 132, 22 to 388, 278), the older one 256 pixels square.
resource 'PPob' (4110, "Newer tone-curve graph") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {60, 80, 500, 380} title "Tone curve (newer)"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox default 'BtOK';
        subs {
            object 'stxt' { pane 0 frame {100, 22, 118, 278}; control; word 288, 0; pstring "User curve 1"; }
            object 'Gmpa' { pane 'mpaG' frame {124, 14, 396, 286}; word 0x8000, 0x8000, 0x8000; }
            object 'pbut' { pane 'BtOK' frame {404, 210, 424, 280}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'PPob' (4111, "Older tone-curve graph") {
    object 'dlog' {
        window 0 proc movableDBoxProc bounds {60, 80, 380, 380} title "Tone curve (older)"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox default 'BtOK';
        subs {
            object 'Gmpa' { pane 'Gmpa' frame {16, 22, 272, 278}; word 0x8000, 0x8000, 0x8000; }
            object 'pbut' { pane 'BtOK' frame {284, 210, 304, 280}; control message 900 max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
