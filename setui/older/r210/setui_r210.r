// setui_r210's own resources: the personal-function summary's string lists
// (the file line, the state line, each function's line with its state, 1
// on and 0 off, the separators before the first and each following value,
// the option names and the format of an option list).

resource 'STR#' (350, "Option list") {
    "(%s)";
}
resource 'STR#' (351, "Summary file") {
    "Settings of the file %s";
}
resource 'STR#' (352, "Summary state") {
    "The settings are those read from the camera.";
    "The settings differ from those in the camera.";
}
resource 'STR#' (353, "Summary functions") {
    "P.Fn 1 (%d)";
    "P.Fn 2 (%d)";
    "P.Fn 3 (%d)";
    "P.Fn 4 (%d)";
    "P.Fn 5 (%d)";
    "P.Fn 6 (%d)";
    "P.Fn 7 (%d)";
    "P.Fn 8 (%d)";
    "P.Fn 9 (%d)";
    "P.Fn 10 (%d)";
    "P.Fn 11 (%d)";
    "P.Fn 12 (%d)";
    "P.Fn 13 (%d)";
    "P.Fn 14 (%d)";
    "P.Fn 15 (%d)";
    "P.Fn 16 (%d)";
    "P.Fn 17 (%d)";
    "P.Fn 18 (%d)";
    "P.Fn 19 (%d)";
    "P.Fn 20 (%d)";
    "P.Fn 21 (%d)";
    "P.Fn 22 (%d)";
    "P.Fn 23 (%d): %d/%d/%d";
    "P.Fn 24 (%d)";
    "P.Fn 25 (%d)";
    "P.Fn 26 (%d)";
    "P.Fn 27 (%d)";
    "P.Fn 28 (%d)";
    "P.Fn 29 (%d)";
    "P.Fn 30 (%d)";
}
resource 'STR#' (354, "Summary separators") {
    ": ";
    ", ";
}
resource 'STR#' (355, "Function 1 options") {
    "option 1";
    "option 2";
    "option 3";
    "option 4";
    "option 5";
    "option 6";
}

// The main camera window (PPob 1000, its two
// panels 1001 and 1002, the listener lists 1000, 1001 and 1003), the card
// states (STR# 311), the card-size formats (STR# 312) and the battery
// icons (cicn 128 full, 129 low, 133 on the power adapter). Stream records:
// docs/platform-powerplant.md.
resource 'PPob' (1000, "Main camera window") {
    object 'HoDl' {
        window 1000 proc documentProc bounds {60, 60, 380, 520} title "Camera Settings"
               attributes closeBox, titleBar, enabled, targetable;
        subs {
            object 'pgct' { pane 'PCTL' frame {10, 10, 32, 450}; view; ostype 'PCTL'; word 1000; word 1; }
            object 'mpvw' {
                pane 'MPVW' frame {38, 10, 278, 450}; view image 440, 240;
                word 2, 1001, 1002; word 1; ostype 'PCTL';
            }
            object 'pbut' { pane 'Bapp' frame {288, 170, 308, 250} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'Bccl' frame {288, 270, 308, 350}; control message 'Bccl' max 1; word 368, 0; pstring "Cancel"; byte 0; }
            object 'pbut' { pane 'B_ok' frame {288, 370, 308, 450}; control message 'B_ok' max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'STR#' (1000, "Pages") { "Camera"; "Card and settings"; }
resource 'RidL' (1000) { 'B_ok', 'Bccl', 'Bapp' }

resource 'PPob' (1001, "Camera panel") {
    object 'view' {
        pane 'Pan1' frame {0, 0, 240, 440}; view;
        subs {
            object 'stxt' { pane 0 frame {12, 10, 30, 130}; control; word 288, 0; pstring "Model:"; }
            object 'capt' { pane 'Cmdl' frame {12, 140, 30, 430}; pstring ""; word 0; }
            object 'stxt' { pane 0 frame {36, 10, 54, 130}; control; word 288, 0; pstring "Firmware:"; }
            object 'capt' { pane 'Firm' frame {36, 140, 54, 430}; pstring ""; word 0; }
            object 'stxt' { pane 'Str1' frame {60, 10, 78, 130}; control; word 288, 0; pstring "Body number:"; }
            object 'capt' { pane 'Body' frame {60, 140, 78, 430}; pstring ""; word 0; }
            object 'stxt' { pane 0 frame {92, 10, 110, 130}; control; word 288, 0; pstring "Owner:"; }
            object 'OrvT' {
                pane 'Name' frame {88, 140, 110, 400}; control message 'Name';
                word 272, 0; pstring ""; word 31; byte 4; long 0, 0, 32, 126;
            }
            object 'stxt' { pane 0 frame {124, 10, 142, 130}; control; word 288, 0; pstring "Date and time:"; }
            object 'clck' { pane 'Date' frame {120, 140, 142, 250}; control message 1000; word 242, 0; pstring ""; }
            object 'clck' { pane 'Time' frame {120, 260, 142, 360}; control message 1001; word 241, 0; pstring ""; }
            object 'pbut' { pane 'B_pc' frame {150, 140, 170, 360}; control message 'B_pc' max 1; word 368, 0; pstring "Set to Computer Time"; byte 0; }
            object 'stxt' { pane 0 frame {190, 10, 208, 130}; control; word 288, 0; pstring "Battery:"; }
            object 'cicb' { pane 'Pict' frame {184, 140, 216, 172}; control message 'Pict' max 1; word 129, 129; }
        }
    }
}
resource 'RidL' (1001) { 'Name', 'Date', 'Time', 'B_pc' }

resource 'PPob' (1002, "Card and settings panel") {
    object 'view' {
        pane 'Pan2' frame {0, 0, 240, 440}; view;
        subs {
            object 'stxt' { pane 0 frame {12, 10, 30, 130}; control; word 288, 0; pstring "Card:"; }
            object 'capt' { pane 'Stat' frame {12, 140, 30, 430}; pstring ""; word 0; }
            object 'stxt' { pane 0 frame {36, 10, 54, 130}; control; word 288, 0; pstring "Free space:"; }
            object 'capt' { pane 'Free' frame {36, 140, 54, 300}; pstring ""; word 0; }
            object 'stxt' { pane 0 frame {60, 10, 78, 130}; control; word 288, 0; pstring "Capacity:"; }
            object 'capt' { pane 'Full' frame {60, 140, 78, 300}; pstring ""; word 0; }
            object 'sbtn' { pane 'Bfmt' frame {86, 140, 106, 300}; control message 'Bfmt' max 1; word 0, 0; pstring "Format Card..."; }
            object 'pbut' { pane 'Bpfn' frame {130, 140, 150, 360}; control message 'Bpfn' max 1; word 368, 0; pstring "Personal Functions..."; byte 0; }
            object 'pbut' { pane 'Bdev' frame {158, 140, 178, 360}; control message 'Bdev' max 1; word 368, 0; pstring "Processing Parameters..."; byte 0; }
            object 'pbut' { pane 'Bwbd' frame {186, 140, 206, 360}; control message 'Bwbd' max 1; word 368, 0; pstring "White Balance..."; byte 0; }
        }
    }
}
resource 'RidL' (1003) { 'Bfmt', 'Bpfn', 'Bdev', 'Bwbd' }

resource 'STR#' (311, "Card states") { "A card is in the camera."; "No card"; }
resource 'STR#' (312, "Card sizes") { "%.1f KB"; "%.1f MB"; }
// The personal-function window (PPob 2100, class 'PFnc'): the page buttons
// 'Ppct', the panels 2101 to 2105 of 'Pmpv' (functions 1 to 5; 6 to 18;
// 19 to 28 but 25; 25; the summary), the window's buttons and their
// listener lists (RidL 2100 the buttons, 2100 + n panel n's controls).
// Each sub-control carries its function's main control ('PnnF') as its user
// constant.
// The menus list the values of the camera-value tables in their order.
resource 'PPob' (2100, "Personal functions") {
    object 'PFnc' {
        window 2100 proc documentProc bounds {50, 40, 470, 600} title "Personal Functions"
               attributes closeBox, titleBar, enabled, targetable;
        subs {
            object 'pgct' { pane 'Ppct' frame {8, 8, 30, 552}; view; ostype 'Ppct'; word 2100; word 1; }
            object 'mpvw' {
                pane 'Pmpv' frame {36, 8, 372, 552}; view image 544, 336;
                word 5, 2101, 2102, 2103, 2104, 2105; word 1; long 0;
            }
            object 'pbut' { pane 'Bopn' frame {388, 8, 408, 70}; control message 'Bopn' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'pbut' { pane 'Bsvn' frame {388, 75, 408, 145}; control message 'Bsvn' max 1; word 368, 0; pstring "Save As..."; byte 0; }
            object 'pbut' { pane 'Bsva' frame {388, 150, 408, 212} disabled; control message 'Bsva' max 1; word 368, 0; pstring "Save"; byte 0; }
            object 'pbut' { pane 'Brst' frame {388, 217, 408, 279}; control message 'Brst' max 1; word 368, 0; pstring "Reset"; byte 0; }
            object 'pbut' { pane 'Bget' frame {388, 284, 408, 346}; control message 'Bget' max 1; word 368, 0; pstring "Read"; byte 0; }
            object 'pbut' { pane 'Bapp' frame {388, 351, 408, 413} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
            object 'pbut' { pane 'Bccl' frame {388, 418, 408, 480}; control message 'Bccl' max 1; word 368, 0; pstring "Close"; byte 0; }
            object 'pbut' { pane 'B_ok' frame {388, 485, 408, 547}; control message 'B_ok' max 1; word 368, 0; pstring "OK"; byte 1; }
        }
    }
}
resource 'STR#' (2100, "Pages") { "P.Fn 1-5"; "P.Fn 6-18"; "P.Fn 19-28"; "P.Fn 25"; "Summary"; }
resource 'RidL' (2100) { 'Bopn', 'Bsvn', 'Bsva', 'Brst', 'Bget', 'Bapp', 'Bccl', 'B_ok' }

resource 'PPob' (2101, "Panel 1") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbgb' {
                pane 'P01F' frame {8, 8, 176, 268}; view; control message 'P01F' max 2; pstring "P.Fn 1: exposure options";
                subs {
                    object 'cbox' { pane 'P01a' frame {24, 12, 42, 250} userCon 0x50303146; control message 'P01a' max 1; word 0, 0; pstring "Option 1"; }
                    object 'cbox' { pane 'P01b' frame {46, 12, 64, 250} userCon 0x50303146; control message 'P01b' max 1; word 0, 0; pstring "Option 2"; }
                    object 'cbox' { pane 'P01c' frame {68, 12, 86, 250} userCon 0x50303146; control message 'P01c' max 1; word 0, 0; pstring "Option 3"; }
                    object 'cbox' { pane 'P01d' frame {90, 12, 108, 250} userCon 0x50303146; control message 'P01d' max 1; word 0, 0; pstring "Option 4"; }
                    object 'cbox' { pane 'P01e' frame {112, 12, 130, 250} userCon 0x50303146; control message 'P01e' max 1; word 0, 0; pstring "Option 5"; }
                    object 'cbox' { pane 'P01f' frame {134, 12, 152, 250} userCon 0x50303146; control message 'P01f' max 1; word 0, 0; pstring "Option 6"; }
                }
            }
            object 'cbgb' {
                pane 'P02F' frame {8, 276, 112, 536}; view; control message 'P02F' max 2; pstring "P.Fn 2: display options";
                subs {
                    object 'cbox' { pane 'P02a' frame {24, 12, 42, 250} userCon 0x50303246; control message 'P02a' max 1; word 0, 0; pstring "Grid"; }
                    object 'cbox' { pane 'P02b' frame {44, 12, 62, 250} userCon 0x50303246; control message 'P02b' max 1; word 0, 0; pstring "Level"; }
                    object 'cbox' { pane 'P02c' frame {64, 12, 82, 250} userCon 0x50303246; control message 'P02c' max 1; word 0, 0; pstring "Histogram"; }
                    object 'cbox' { pane 'P02d' frame {84, 12, 102, 250} userCon 0x50303246; control message 'P02d' max 1; word 0, 0; pstring "Warnings"; }
                }
            }
            object 'cbgb' {
                pane 'P03F' frame {120, 276, 230, 536}; view; control message 'P03F' max 2; pstring "P.Fn 3: drive";
                subs {
                    object 'rgpv' {
                        pane 0 frame {22, 12, 106, 250}; view;
                        subs {
                            object 'rbut' { pane 'P03a' frame {0, 0, 18, 234} userCon 0x50303346; control message 'P03a' max 1; word 0, 0; pstring "Single"; }
                            object 'rbut' { pane 'P03b' frame {22, 0, 40, 234} userCon 0x50303346; control message 'P03b' max 1; word 0, 0; pstring "Continuous"; }
                            object 'rbut' { pane 'P03c' frame {44, 0, 62, 234} userCon 0x50303346; control message 'P03c' max 1; word 0, 0; pstring "Self-timer"; }
                            object 'rbut' { pane 'P03d' frame {66, 0, 84, 234} userCon 0x50303346; control message 'P03d' max 1; word 0, 0; pstring "Remote"; }
                        }
                    }
                }
            }
            object 'cbgb' {
                pane 'P04F' frame {184, 8, 264, 268}; view; control message 'P04F' max 2; pstring "P.Fn 4: shutter range";
                subs {
                    object 'popb' { pane 'P04a' frame {24, 10, 46, 250} userCon 0x50303446; control message 'P04a' value 1 min 1 max 21; word 1008, 0; pstring "Fastest:"; word 2101, 110; }
                    object 'popb' { pane 'P04b' frame {52, 10, 74, 250} userCon 0x50303446; control message 'P04b' value 1 min 1 max 38; word 1008, 0; pstring "Slowest:"; word 2102, 110; }
                }
            }
            object 'cbgb' {
                pane 'P05F' frame {236, 276, 316, 536}; view; control message 'P05F' max 2; pstring "P.Fn 5: aperture range";
                subs {
                    object 'popb' { pane 'P05a' frame {24, 10, 46, 250} userCon 0x50303546; control message 'P05a' value 1 min 1 max 44; word 1008, 0; pstring "Widest:"; word 2103, 110; }
                    object 'popb' { pane 'P05b' frame {52, 10, 74, 250} userCon 0x50303546; control message 'P05b' value 1 min 1 max 44; word 1008, 0; pstring "Narrowest:"; word 2104, 110; }
                }
            }
        }
    }
}

resource 'PPob' (2102, "Panel 2") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbox' { pane 'P06F' frame {8, 8, 26, 260}; control message 'P06F' max 2; word 0, 0; pstring "P.Fn 6: Mirror lock-up"; }
            object 'cbox' { pane 'P07F' frame {34, 8, 52, 260}; control message 'P07F' max 2; word 0, 0; pstring "P.Fn 7: Flash sync at the end"; }
            object 'cbox' { pane 'P09F' frame {60, 8, 78, 260}; control message 'P09F' max 2; word 0, 0; pstring "P.Fn 9: Safety shift"; }
            object 'cbox' { pane 'P10F' frame {86, 8, 104, 260}; control message 'P10F' max 2; word 0, 0; pstring "P.Fn 10: AF-assist light off"; }
            object 'cbox' { pane 'P13F' frame {112, 8, 130, 268}; control message 'P13F' max 2; word 0, 0; pstring "P.Fn 13: Long-exposure noise reduction"; }
            object 'cbox' { pane 'P14F' frame {8, 276, 26, 528}; control message 'P14F' max 2; word 0, 0; pstring "P.Fn 14: Focusing screen"; }
            object 'cbox' { pane 'P15F' frame {34, 276, 52, 528}; control message 'P15F' max 2; word 0, 0; pstring "P.Fn 15: Exposure steps of a half"; }
            object 'cbox' { pane 'P16F' frame {60, 276, 78, 528}; control message 'P16F' max 2; word 0, 0; pstring "P.Fn 16: Auto-review off"; }
            object 'cbox' { pane 'P17F' frame {86, 276, 104, 528}; control message 'P17F' max 2; word 0, 0; pstring "P.Fn 17: Flash metering average"; }
            object 'cbox' { pane 'P18F' frame {112, 276, 130, 528}; control message 'P18F' max 2; word 0, 0; pstring "P.Fn 18: Silent shooting"; }
            object 'cbgb' {
                pane 'P08F' frame {150, 8, 210, 268}; view; control message 'P08F' max 2; pstring "P.Fn 8: bracketing";
                subs {
                    object 'popb' { pane 'P08a' frame {24, 10, 46, 250} userCon 0x50303846; control message 'P08a' value 1 min 1 max 4; word 1008, 0; pstring "Shots:"; word 2105, 110; }
                }
            }
        }
    }
}

resource 'PPob' (2103, "Panel 3") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbgb' {
                pane 'P19F' frame {8, 8, 88, 268}; view; control message 'P19F' max 2; pstring "P.Fn 19: numbering";
                subs {
                    object 'popb' { pane 'P19a' frame {24, 10, 46, 250} userCon 0x50313946; control message 'P19a' value 1 min 1 max 5; word 1008, 0; pstring "From:"; word 2106, 110; }
                    object 'popb' { pane 'P19b' frame {52, 10, 74, 250} userCon 0x50313946; control message 'P19b' value 1 min 1 max 3; word 1008, 0; pstring "To:"; word 2107, 110; }
                }
            }
            object 'cbgb' {
                pane 'P20F' frame {96, 8, 146, 268}; view; control message 'P20F' max 2; pstring "P.Fn 20: timer seconds";
                subs {
                    object 'OrvT' { pane 'P20a' frame {24, 12, 44, 80} userCon 0x50323046; control message 'P20a' max 255; word 272, 0; pstring "0"; word 4; byte 1; long 255, 0, 48, 57; }
                }
            }
            object 'cbgb' {
                pane 'P23F' frame {154, 8, 204, 268}; view; control message 'P23F' max 2; pstring "P.Fn 23: flash levels";
                subs {
                    object 'OrvT' { pane 'P23a' frame {24, 12, 44, 76} userCon 0x50323346; control message 'P23a' max 4095; word 272, 0; pstring "0"; word 4; byte 1; long 4095, 0, 48, 57; }
                    object 'OrvT' { pane 'P23b' frame {24, 92, 44, 156} userCon 0x50323346; control message 'P23b' max 4095; word 272, 0; pstring "0"; word 4; byte 1; long 4095, 0, 48, 57; }
                    object 'OrvT' { pane 'P23c' frame {24, 172, 44, 236} userCon 0x50323346; control message 'P23c' max 4095; word 272, 0; pstring "0"; word 4; byte 1; long 4095, 0, 48, 57; }
                }
            }
            object 'cbgb' {
                pane 'P27F' frame {8, 276, 100, 536}; view; control message 'P27F' max 2; pstring "P.Fn 27: button";
                subs {
                    object 'rgpv' {
                        pane 0 frame {22, 12, 90, 250}; view;
                        subs {
                            object 'rbut' { pane 'P27a' frame {0, 0, 18, 234} userCon 0x50323746; control message 'P27a' max 1; word 0, 0; pstring "Exposure lock"; }
                            object 'rbut' { pane 'P27b' frame {22, 0, 40, 234} userCon 0x50323746; control message 'P27b' max 1; word 0, 0; pstring "AF start"; }
                            object 'rbut' { pane 'P27c' frame {44, 0, 62, 234} userCon 0x50323746; control message 'P27c' max 1; word 0, 0; pstring "Off"; }
                        }
                    }
                }
            }
            object 'cbox' { pane 'P21F' frame {110, 276, 128, 536}; control message 'P21F' max 2; word 0, 0; pstring "P.Fn 21: Fast card writing"; }
            object 'cbox' { pane 'P24F' frame {136, 276, 154, 536}; control message 'P24F' max 2; word 0, 0; pstring "P.Fn 24: Set button shortcut"; }
            object 'cbox' { pane 'P28F' frame {162, 276, 180, 536}; control message 'P28F' max 2; word 0, 0; pstring "P.Fn 28: AF point on display"; }
        }
    }
}

resource 'PPob' (2104, "Panel 4") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbgb' {
                pane 'P25F' frame {8, 8, 320, 320}; view; control message 'P25F' max 2; pstring "P.Fn 25: shooting settings";
                subs {
                    object 'popb' { pane 'P25a' frame {24, 12, 46, 300} userCon 0x50323546; control message 'P25a' value 1 min 1 max 6; word 1008, 0; pstring "AE mode:"; word 2108, 110; }
                    object 'popb' { pane 'P25b' frame {54, 12, 76, 300} userCon 0x50323546; control message 'P25b' value 1 min 1 max 4; word 1008, 0; pstring "Metering:"; word 2109, 110; }
                    object 'popb' { pane 'P25c' frame {84, 12, 106, 300} userCon 0x50323546; control message 'P25c' value 1 min 1 max 5; word 1008, 0; pstring "Shutter:"; word 2110, 110; }
                    object 'popb' { pane 'P25d' frame {114, 12, 136, 300} userCon 0x50323546; control message 'P25d' value 1 min 1 max 2; word 1008, 0; pstring "AF mode:"; word 2111, 110; }
                    object 'popb' { pane 'P25e' frame {144, 12, 166, 300} userCon 0x50323546; control message 'P25e' value 1 min 1 max 2; word 1008, 0; pstring "AF frame:"; word 2112, 110; }
                    object 'popb' { pane 'P25f' frame {174, 12, 196, 300} userCon 0x50323546; control message 'P25f' value 1 min 1 max 4; word 1008, 0; pstring "Quality:"; word 2113, 110; }
                    object 'popb' { pane 'P25g' frame {204, 12, 226, 300} userCon 0x50323546; control message 'P25g' value 1 min 1 max 9; word 1008, 0; pstring "White balance:"; word 2114, 110; }
                    object 'popb' { pane 'P25h' frame {234, 12, 256, 300} userCon 0x50323546; control message 'P25h' value 1 min 1 max 1; word 1008, 0; pstring "Processing:"; word 2115, 110; }
                    object 'popb' { pane 'P25i' frame {264, 12, 286, 300} userCon 0x50323546; control message 'P25i' value 1 min 1 max 5; word 1008, 0; pstring "Item:"; word 2116, 110; }
                }
            }
        }
    }
}

resource 'PPob' (2105, "Panel 5") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'sclv' {
                pane 'SCRL' frame {8, 8, 328, 536}; view image 528, 320;
                word 0, 16, 0, 16; ostype 'Ptev';
                subs {
                    object 'txtv' { pane 'Ptev' frame {0, 0, 304, 512}; view unit 1, 12; word 2, 0, 0; }
                }
            }
        }
    }
}
resource 'RidL' (2101) { 'P01F', 'P02F', 'P03F', 'P04F', 'P05F', 'P01a', 'P01b', 'P01c', 'P01d', 'P01e', 'P01f', 'P02a', 'P02b', 'P02c', 'P02d', 'P03a', 'P03b', 'P03c', 'P03d', 'P04a', 'P04b', 'P05a', 'P05b' }
resource 'RidL' (2102) { 'P06F', 'P07F', 'P09F', 'P10F', 'P13F', 'P14F', 'P15F', 'P16F', 'P17F', 'P18F', 'P08F', 'P08a' }
resource 'RidL' (2103) { 'P19F', 'P20F', 'P23F', 'P27F', 'P21F', 'P24F', 'P28F', 'P19a', 'P19b', 'P20a', 'P23a', 'P23b', 'P23c', 'P27a', 'P27b', 'P27c' }
resource 'RidL' (2104) { 'P25F', 'P25a', 'P25b', 'P25c', 'P25d', 'P25e', 'P25f', 'P25g', 'P25h', 'P25i' }

resource 'MENU' (2101) { id 2101; title "Tv high"; item "Tv code 80"; item "Tv code 83"; item "Tv code 84"; item "Tv code 85"; item "Tv code 88"; item "Tv code 8B"; item "Tv code 8C"; item "Tv code 8D"; item "Tv code 90"; item "Tv code 93"; item "Tv code 94"; item "Tv code 95"; item "Tv code 98"; item "Tv code 9B"; item "Tv code 9C"; item "Tv code 9D"; item "Tv code A0"; item "Tv code A3"; item "Tv code A4"; item "Tv code A5"; item "Tv code A8"; }
resource 'MENU' (2102) { id 2102; title "Tv low"; item "Tv code 10"; item "Tv code 13"; item "Tv code 14"; item "Tv code 18"; item "Tv code 1B"; item "Tv code 1C"; item "Tv code 20"; item "Tv code 23"; item "Tv code 25"; item "Tv code 28"; item "Tv code 2B"; item "Tv code 2C"; item "Tv code 2D"; item "Tv code 30"; item "Tv code 33"; item "Tv code 34"; item "Tv code 35"; item "Tv code 38"; item "Tv code 3B"; item "Tv code 3C"; item "Tv code 3D"; item "Tv code 40"; item "Tv code 43"; item "Tv code 44"; item "Tv code 48"; item "Tv code 4B"; item "Tv code 4C"; item "Tv code 50"; item "Tv code 53"; item "Tv code 55"; item "Tv code 58"; item "Tv code 5B"; item "Tv code 5D"; item "Tv code 60"; item "Tv code 63"; item "Tv code 64"; item "Tv code 65"; item "Tv code 68"; }
resource 'MENU' (2103) { id 2103; title "Av high"; item "Av code 10"; item "Av code 13"; item "Av code 15"; item "Av code 18"; item "Av code 1B"; item "Av code 1D"; item "Av code 20"; item "Av code 23"; item "Av code 25"; item "Av code 28"; item "Av code 2B"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 44"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; item "Av code 6C"; item "Av code 6D"; item "Av code 70"; }
resource 'MENU' (2104) { id 2104; title "Av low"; item "Av code 8"; item "Av code B"; item "Av code C"; item "Av code 10"; item "Av code 13"; item "Av code 14"; item "Av code 18"; item "Av code 1B"; item "Av code 1C"; item "Av code 20"; item "Av code 23"; item "Av code 24"; item "Av code 28"; item "Av code 2B"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 43"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; }
resource 'MENU' (2105) { id 2105; title "Bracketing"; item "2 shots"; item "3 shots"; item "5 shots"; item "7 shots"; }
resource 'MENU' (2106) { id 2106; title "Number high"; item "Code 4"; item "Code 6"; item "Code 8"; item "Code A"; item "Code C"; }
resource 'MENU' (2107) { id 2107; title "Number low"; item "Code E"; item "Code 10"; item "Code 12"; }
resource 'MENU' (2108) { id 2108; title "AE mode"; item "Program"; item "Shutter priority"; item "Aperture priority"; item "Manual"; item "Bulb"; item "Depth of field"; }
resource 'MENU' (2109) { id 2109; title "Metering"; item "Evaluative"; item "Partial"; item "Spot"; item "Centre-weighted"; }
resource 'MENU' (2110) { id 2110; title "Shutter"; item "Single"; item "Continuous"; item "Self-timer"; item "Fast continuous"; item "Remote"; }
resource 'MENU' (2111) { id 2111; title "AF mode"; item "One shot"; item "Servo"; }
resource 'MENU' (2112) { id 2112; title "AF frame"; item "Automatic"; item "Centre"; }
resource 'MENU' (2113) { id 2113; title "Quality"; item "Raw"; item "Fine"; item "Normal"; item "Raw and fine"; }
resource 'MENU' (2114) { id 2114; title "White balance"; item "Auto"; item "Daylight"; item "Shade"; item "Cloudy"; item "Tungsten"; item "Fluorescent"; item "Flash"; item "Custom"; item "Colour temperature"; }
resource 'MENU' (2115) { id 2115; title "Processing"; item "Standard"; }
resource 'MENU' (2116) { id 2116; title "Item"; item "1"; item "2"; item "3"; item "4"; item "5"; }

resource 'STR#' (304, "Processing-parameter sets") { "Set 1"; "Set 2"; "Set 3"; }
resource 'STR#' (305, "PC white-balance registers") { "PC-1"; "PC-2"; "PC-3"; }
resource 'STR#' (313, "Save prompt") { "Save the personal functions as:"; }

// The white-balance window (PPob 2300, class 'WBal'): the registers' list
// 'Tpcc' (its rows made by the window: a register's name, then item 1 of
// STR# 306 when it is empty or item 2, a format of its caption), the file
// loaded ('Ewbd', shown only), the caption ('Ecap', at most 32 bytes) and
// the buttons of RidL 2300.
resource 'PPob' (2300, "White balance") {
    object 'WBal' {
        window 2300 proc documentProc bounds {80, 80, 300, 520} title "PC White Balance"
               attributes closeBox, titleBar, enabled, targetable;
        subs {
            object 'stxt' { pane 0 frame {12, 16, 30, 420}; control; word 288, 0; pstring "PC white-balance registers:"; }
            object 'OTCL' {
                pane 'Tpcc' frame {34, 16, 92, 424}; view image 408, 0;
                word 18, 0; ostype 'Tpcc'; long 0; word 0, 0;
            }
            object 'stxt' { pane 0 frame {110, 16, 128, 100}; control; word 288, 0; pstring "File:"; }
            object 'etxt' { pane 'Ewbd' frame {106, 104, 128, 300} disabled; control; word 272, 0; pstring ""; word 63; byte 0; }
            object 'pbut' { pane 'Bref' frame {107, 314, 127, 424}; control message 'Bref' max 1; word 368, 0; pstring "Open File..."; byte 0; }
            object 'stxt' { pane 0 frame {144, 16, 162, 100}; control; word 288, 0; pstring "Caption:"; }
            object 'etxt' { pane 'Ecap' frame {140, 104, 162, 424} disabled; control message 'Ecap'; word 272, 0; pstring ""; word 32; byte 0; }
            object 'pbut' { pane 'Bdel' frame {182, 16, 202, 106} disabled; control message 'Bdel' max 1; word 368, 0; pstring "Delete"; byte 0; }
            object 'pbut' { pane 'Breg' frame {182, 234, 202, 324} disabled; control message 'Breg' max 1; word 368, 0; pstring "Register"; byte 0; }
            object 'pbut' { pane 'Bclo' frame {182, 334, 202, 424}; control message 'Bclo' max 1; word 368, 0; pstring "Close"; byte 1; }
        }
    }
}
resource 'RidL' (2300) { 'Breg', 'Bdel', 'Bref', 'Bclo' }
resource 'STR#' (306, "Register states") { " (empty)"; ": %s"; }
