// Layouts of the framework's tests.

// Every base class with its record, and a class of the tests' own that reads
// its fields after its base's.
resource 'PPob' (200) {
    object 'dlog' {
        window 'MAIN' proc movableDBoxProc bounds {60, 80, 260, 400} title "Every class"
               attributes closeBox, titleBar, enabled, targetable min 100, 80 max 600, 500 userCon 7;
        dialogBox default 'Bok ' cancel 'Bcnl';
        subs {
            object 'pane' { pane 'plai' frame {10, 20, 30, 120} disabled bind right, bottom userCon 42; }
            object 'view' {
                pane 'vuew' frame {40, 20, 140, 150};
                view image 300, 400 scroll 5, 6 unit 4, 16 reconcile;
                subs {
                    // First at its level: attached to the view.
                    object 'cers' { attachment message 'draw'; word 65535, 0, 0; }
                    object 'cntl' { pane 'inVw' frame {10, 10, 30, 60} hidden; control message 'inVw' value 3 min 1 max 5; }
                }
            }
            object 'TSTP' { pane 'test' frame {150, 20, 170, 120}; word -12; pstring "own field"; }
            object 'cntl' { pane 'Bok ' frame {160, 240, 180, 300}; control message 900 max 1; }
            object 'cntl' { pane 'Bcnl' frame {160, 160, 180, 220}; control message 901 max 1; }
            object 'cntl' { pane 'Bapp' frame {160, 80, 180, 140}; control message 'Bapp' max 1; }
        }
    }
}
resource 'RidL' (200) { 'Bok ', 'Bcnl', 'plai', 'gone' }

// A dialog for the modal handler; shown at once.
resource 'PPob' (300) {
    object 'dlog' {
        window 'ALRT' proc dBoxProc bounds {100, 100, 200, 340} attributes showNew, enabled, targetable;
        dialogBox default 'Bok ' cancel 'Bcnl';
        subs {
            object 'cntl' { pane 'Bok ' frame {60, 160, 80, 220}; control message 900 max 1; }
            object 'cntl' { pane 'Bcnl' frame {60, 80, 80, 140}; control message 901 max 1; }
            object 'cntl' { pane 'Bmid' frame {60, 10, 80, 70}; control message 'Bmid' max 1; }
        }
    }
}
// A second dialog over the first.
resource 'PPob' (301) {
    object 'dlog' {
        window 'INNR' proc dBoxProc bounds {150, 150, 230, 330} attributes showNew, enabled, targetable;
        dialogBox default 'Bok ';
        subs { object 'cntl' { pane 'Bok ' frame {40, 100, 60, 160}; control message 'Inok' max 1; } }
    }
}
// A document window that shows itself.
resource 'PPob' (400) {
    object 'wind' {
        window 'DOCW' proc documentProc bounds {50, 50, 250, 350} title "Document"
               attributes closeBox, titleBar, showNew, enabled, targetable;
        subs { object 'cntl' { pane 'Bdoc' frame {20, 20, 40, 120}; control message 'Bdoc' max 1; } }
    }
}
// Not a window at the top.
resource 'PPob' (401) { object 'pane' { pane 'lone' frame {0, 0, 10, 10}; } }
// A class nobody registered.
resource 'PPob' (402) {
    object 'wind' {
        window 'BADW' bounds {50, 50, 150, 150};
        subs { object 'nope' { pane 'nope' frame {0, 0, 10, 10}; } }
    }
}

// Views: pages and panels, a text column, text views in a tab group, a
// scroller around a read-only text view.
resource 'PPob' (500) {
    object 'wind' {
        window 'VIEW' proc documentProc bounds {60, 60, 360, 520} title "Views"
               attributes titleBar, showNew, enabled, targetable;
        subs {
            object 'pgct' { pane 'PCTL' frame {8, 10, 28, 310}; view; ostype 'PCTL'; word 500; word 1; }
            object 'mpvw' {
                pane 'MPVW' frame {32, 10, 92, 310}; view image 300, 60;
                word 2, 501, 502; word 1; ostype 'PCTL';
            }
            object 'cers' { attachment message 'draw'; word 56000, 56000, 65535; }
            object 'txcl' {
                pane 'list' frame {100, 10, 180, 150}; view image 140, 0;
                word 16, 0; ostype 'sel ';   // table: row height, column width, selection message
                ostype 'dblc';               // column: double-click message
                word 130;                  // text column: text traits
            }
            object 'tabg' {
                subs {
                    object 'txtv' { pane 'edt1' frame {100, 170, 120, 440}; view; word 7, 130, 0; }
                    object 'txtv' { pane 'edt2' frame {130, 170, 150, 440}; view; word 7, 0, 0; }
                }
            }
            object 'sclv' {
                pane 'SCRL' frame {190, 170, 290, 440}; view image 270, 100;
                word -1, 0, 0, 16; ostype 'Ptev';
                subs {
                    object 'txtv' { pane 'Ptev' frame {0, 0, 100, 254}; view unit 1, 12; word 6, 0, 500; }
                }
            }
        }
    }
}
resource 'PPob' (501) {
    object 'view' {
        pane 'pan1' frame {0, 0, 60, 300}; view;
        subs { object 'cntl' { pane 'p1bt' frame {10, 10, 30, 110}; control message 'p1bt' max 1; } }
    }
}
resource 'PPob' (502) {
    object 'view' {
        pane 'pan2' frame {0, 0, 60, 300}; view;
        subs { object 'cntl' { pane 'p2bt' frame {10, 150, 30, 250}; control message 'p2bt' max 1; } }
    }
}
resource 'STR#' (500) { "General"; "Details"; }
resource 'Txtr' (130) { size 10; style bold; justification center; color 0, 0, 40000; }
resource 'TEXT' (500) {
    chars "First line of a summary long enough to wrap in its view. Second sentence, and a third one that makes the text taller than the scroller shows, so that it scrolls down. More words follow here to fill a few more lines of the view, and then a few more again until the end. A second paragraph repeats the idea: this summary lists the functions, their values and the file they came from, one per line, and there are many of them.";
}

// Edit fields with key filters and maximum lengths, and pop-up menus over
// one menu resource.
resource 'PPob' (600) {
    object 'dlog' {
        window 'EDIT' proc movableDBoxProc bounds {60, 60, 260, 420} title "Fields"
               attributes titleBar, showNew, enabled, targetable;
        dialogBox default 'Bok ';
        subs {
            object 'tabg' {
                subs {
                    // Digits, at most 4.
                    object 'etxt' {
                        pane 'num ' frame {10, 10, 32, 110}; control message 'numM' max 9999;
                        word 272, 0; pstring "12"; word 4; byte 1;
                    }
                    // The older field: printing characters, at most 8.
                    object 'edit' { pane 'name' frame {40, 10, 62, 210}; pstring "Owner"; word 0, 8; byte 4; }
                    // No filter, no maximum given: 255.
                    object 'etxt' {
                        pane 'free' frame {70, 10, 92, 210}; control message 'frM ';
                        word 272, 0; pstring ""; word 0; byte 0;
                    }
                }
            }
            object 'popb' {
                pane 'popb' frame {100, 10, 122, 250}; control message 'popM' value 2 min 1 max 3;
                word 1008, 0; pstring "Colour:"; word 600, 60;
            }
            object 'popm' {
                pane 'popm' frame {130, 10, 152, 190}; control message 'pomM' value 1 min 1 max 3;
                word 1008, 0; pstring ""; word 600, 0;
            }
            object 'cntl' { pane 'Bok ' frame {160, 280, 180, 340}; control message 900 max 1; }
        }
    }
}
resource 'MENU' (600) {
    id 600;
    title "Colours";
    item "Red";
    item "Green";
    item "Blue";
}
