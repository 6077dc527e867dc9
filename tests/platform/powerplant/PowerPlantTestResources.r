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

// A modal dialog that shows itself beside the document window.
resource 'PPob' (403) {
    object 'dlog' {
        window 'MODL' proc movableDBoxProc bounds {300, 400, 380, 600} title "Modal"
               attributes modal, titleBar, showNew, enabled, targetable;
        dialogBox default 'Bok ';
        subs { object 'cntl' { pane 'Bok ' frame {40, 120, 60, 180}; control message 900 max 1; } }
    }
}

// Views: pages and panels, a text column, text views in a tab group,
// scrollers around read-only text views with and without word wrap.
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
            // Without word wrap: both bars, the view as wide as its text.
            object 'sclv' {
                pane 'SCRN' frame {190, 10, 290, 160}; view image 134, 84;
                word 0, 16, 0, 16; ostype 'Ptnw';
                subs { object 'txtv' { pane 'Ptnw' frame {0, 0, 84, 134}; view unit 1, 12; word 2, 0, 0; } }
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
        subs {
            object 'cntl' { pane 'p2bt' frame {10, 150, 30, 250}; control message 'p2bt' max 1; }
            object 'sbtn' { pane 'p2sb' frame {36, 150, 56, 250}; control message 'p2sb' max 1; word 0, 0; pstring "Panel"; }
        }
    }
}
resource 'STR#' (500) { "General"; "Details"; }
// Panels naming a layout being read: the window's own, and two panels that
// name each other. Both are bad layouts.
resource 'PPob' (520) {
    object 'wind' {
        window 'SELF' bounds {50, 50, 150, 350};
        subs { object 'mpvw' { pane 'MPVW' frame {0, 0, 60, 300}; view image 300, 60; word 1, 520; word 1; ostype 'PCTL'; } }
    }
}
resource 'PPob' (521) {
    object 'wind' {
        window 'CYCL' bounds {50, 50, 150, 350};
        subs { object 'mpvw' { pane 'MPVW' frame {0, 0, 60, 300}; view image 300, 60; word 1, 522; word 1; ostype 'PCTL'; } }
    }
}
resource 'PPob' (522) {
    object 'mpvw' { pane 'cyc1' frame {0, 0, 60, 300}; view image 300, 60; word 1, 523; word 1; ostype 'PCTL'; }
}
resource 'PPob' (523) {
    object 'mpvw' { pane 'cyc2' frame {0, 0, 60, 300}; view image 300, 60; word 1, 522; word 1; ostype 'PCTL'; }
}
// A panel holding panels of its own, one of whose layouts the outer view
// shows as well.
resource 'PPob' (524) {
    object 'wind' {
        window 'NEST' bounds {50, 50, 150, 350};
        subs { object 'mpvw' { pane 'MPVW' frame {0, 0, 60, 300}; view image 300, 60; word 2, 525, 501; word 1; ostype 'PCTL'; } }
    }
}
resource 'PPob' (525) {
    object 'mpvw' { pane 'innr' frame {0, 0, 60, 300}; view image 300, 60; word 1, 501; word 1; ostype 'PCTL'; }
}
resource 'Txtr' (130) { size 10; style bold; justification center; color 0, 0, 40000; }
resource 'TEXT' (500) {
    chars "First line of a summary long enough to wrap in its view. Second sentence, and a third one that makes the text taller than the scroller shows, so that it scrolls down. More words follow here to fill a few more lines of the view, and then a few more again until the end. A second paragraph repeats the idea: this summary lists the functions, their values and the file they came from, one per line, and there are many of them.";
}

// Controls: one of each class, with the fields of their records.
resource 'PPob' (600) {
    object 'wind' {
        window 'CTRL' proc documentProc bounds {60, 60, 300, 520} title "Controls"
               attributes titleBar, showNew, enabled, targetable;
        subs {
            object 'sbtn' { pane 'Bfmt' frame {10, 10, 30, 110}; control message 'Bfmt' max 1; word 0, 130; pstring "Format"; }
            object 'cicb' { pane 'Pict' frame {6, 130, 38, 162} userCon 5; control message 'Pict' max 1; word 600, 601; }
            object 'capt' { pane 'Cmdl' frame {12, 180, 32, 440}; pstring "Model W12, firmware 1.0.4"; word 130; }
            object 'cbox' { pane 'P06F' frame {44, 10, 62, 210}; control message 'P06F' value 2 max 2; word 0, 0; pstring "Mixed option"; }
            object 'cbox' { pane 'P07F' frame {44, 230, 62, 440}; control message 'P07F' max 1; word 0, 0; pstring "Plain option"; }
            object 'cbgb' {
                pane 'P01F' frame {70, 10, 160, 210}; view; control message 'P01F' value 1 max 1; pstring "Options";
                subs {
                    object 'cbox' { pane 'P01a' frame {24, 10, 42, 190}; control message 'P01a' value 1 max 1; word 0, 0; pstring "First"; }
                    object 'cbox' { pane 'P01b' frame {48, 10, 66, 190} disabled; control message 'P01b' max 1; word 0, 0; pstring "Second"; }
                }
            }
            object 'cbgb' {
                pane 'P03F' frame {70, 230, 160, 440}; view; control message 'P03F' max 2; pstring "Drive mode";
                subs {
                    object 'rgpv' {
                        pane 'RGRP' frame {20, 8, 86, 200}; view;
                        subs {
                            object 'rbut' { pane 'P03a' frame {0, 0, 18, 180}; control message 'P03a' value 1 max 1; word 0, 0; pstring "Single"; }
                            object 'rbut' { pane 'P03b' frame {22, 0, 40, 180}; control message 'P03b' max 1; word 0, 0; pstring "Continuous"; }
                            object 'rbut' { pane 'P03c' frame {44, 0, 62, 180}; control message 'P03c' max 1; word 0, 0; pstring "Timer"; }
                        }
                    }
                }
            }
            object 'slid' { pane 'LQSl' frame {176, 10, 196, 210}; control message 'LQSM' value 6 min 1 max 10; word 0, 0; pstring ""; }
            object 'icnc' { pane 'LIco' frame {170, 230, 202, 262}; control message 'LIco'; word 0, 0; pstring ""; word 602; }
            object 'icnc' { pane 'LIcN' frame {170, 270, 202, 302} hidden; control message 'LIcN'; word 0, 0; pstring ""; word 603; }
        }
    }
}
// A battery, 16 x 16: green when normal, dark green when pushed.
resource 'cicn' (600) {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "g" 0x00C000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#ggggggggggg#...";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg##..";
    row "#ggggggggggg#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
}
resource 'cicn' (601) {
    colour "#" 0x000000FF;
    colour "." 0x00000000;
    colour "d" 0x006000FF;
    row "................";
    row "................";
    row "................";
    row "................";
    row "#############...";
    row "#ddddddddddd#...";
    row "#ddddddddddd##..";
    row "#ddddddddddd##..";
    row "#ddddddddddd##..";
    row "#ddddddddddd##..";
    row "#ddddddddddd#...";
    row "#############...";
    row "................";
    row "................";
    row "................";
    row "................";
}
// Quality icons: a full blue square for fine, a red checkerboard for coarse.
resource 'iclR' (602) {
    colour "b" 0x0000FFFF;
    colour "." 0x00000000;
    row "..bbbbbbbbbbbb..";
    row ".bbbbbbbbbbbbbb.";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row "bbbbbbbbbbbbbbbb";
    row ".bbbbbbbbbbbbbb.";
    row "..bbbbbbbbbbbb..";
}
resource 'iclR' (603) {
    colour "r" 0xFF0000FF;
    colour "." 0x00000000;
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "rrrr....rrrr....";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
    row "....rrrr....rrrr";
}

// Clocks in a tab group and tabs over a panel.
resource 'PPob' (610) {
    object 'wind' {
        window 'CLCK' proc documentProc bounds {60, 60, 240, 420} title "Clocks and tabs"
               attributes titleBar, showNew, enabled, targetable;
        subs {
            object 'tabg' {
                subs {
                    object 'clck' { pane 'Date' frame {10, 10, 32, 130}; control message 'date'; word 242, 0; pstring ""; }
                    object 'clck' { pane 'Time' frame {10, 150, 32, 250}; control message 'time'; word 241, 0; pstring ""; }
                }
            }
            object 'tabs' {
                pane 'Dtab' frame {50, 10, 170, 350}; control message 'tcvM' value 2 min 0 max 9;
                word 128, 0; pstring ""; word 610;
            }
        }
    }
}
resource 'tab#' (610) { tab "Table 1"; tab "Table 2"; tab "Table 3"; }
// Each class refuses a kind that is not its own.
resource 'PPob' (611) {
    object 'wind' {
        window 'BADK' bounds {50, 50, 150, 150};
        subs { object 'clck' { pane 'Bad ' frame {0, 0, 20, 80}; control; word 0, 0; pstring ""; } }
    }
}
resource 'PPob' (612) {
    object 'wind' {
        window 'BADK' bounds {50, 50, 150, 150};
        subs { object 'tabs' { pane 'Bad ' frame {0, 0, 20, 80}; control; word 242, 0; pstring ""; word 610; } }
    }
}

// Edit fields with key filters and maximum lengths, and pop-up menus over
// one menu resource.
resource 'PPob' (700) {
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
                word 1008, 0; pstring "Colour:"; word 700, 60;
            }
            object 'popm' {
                pane 'popm' frame {130, 10, 152, 190}; control message 'pomM' value 1 min 1 max 3;
                word 1008, 0; pstring ""; word 700, 0;
            }
            object 'cntl' { pane 'Bok ' frame {160, 280, 180, 340}; control message 900 max 1; }
        }
    }
}
resource 'MENU' (700) {
    id 700;
    title "Colours";
    item "Red";
    item "Green";
    item "Blue";
}
