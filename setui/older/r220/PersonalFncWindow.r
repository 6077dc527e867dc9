// setui_r220's personal-function window (PPob 600, class 'PFnc'), created
// hidden with the main camera window: the page buttons 'pclC', the panels
// 601 to 605 of 'Pmpv' (functions 1 to 5; 6 to 18; 19 to 31 but 25; 25;
// the summary), the button bar (view 609) and the buttons the window
// listens to through RidL 600 (Open, Save and Save As it links itself).
// Each sub-control carries its function's main control ('PnnF') as its
// user constant. The menus list the values of the camera-value tables in
// their order; 'P25g' gets the registered PC white-balance registers (STR#
// 800) appended at run time. Stream records: docs/platform-powerplant.md.
resource 'PPob' (600, "Personal functions") {
    object 'PFnc' {
        window 600 proc movableDBoxProc bounds {50, 40, 470, 600} title "Personal Functions"
               attributes titleBar, enabled, targetable;
        dialogBox default 'B_ok' cancel 'Bccl';
        subs {
            object 'pgct' { pane 'pclC' frame {8, 8, 30, 552}; view; ostype 'pclC'; word 600; word 1; }
            object 'mpvw' {
                pane 'Pmpv' frame {36, 8, 372, 552}; view image 544, 336;
                word 5, 601, 602, 603, 604, 605; word 1; long 0;
            }
            object 'view' {
                pane 609 frame {380, 0, 420, 560}; view;
                subs {
                    object 'pbut' { pane 'Bopn' frame {8, 8, 28, 66}; control message 'Bopn' max 1; word 368, 0; pstring "Open..."; byte 0; }
                    object 'pbut' { pane 'Bsvn' frame {8, 72, 28, 142}; control message 'Bsvn' max 1; word 368, 0; pstring "Save As..."; byte 0; }
                    object 'pbut' { pane 'Bsva' frame {8, 148, 28, 206} disabled; control message 'Bsva' max 1; word 368, 0; pstring "Save"; byte 0; }
                    object 'pbut' { pane 'Brst' frame {8, 212, 28, 274}; control message 'Brst' max 1; word 368, 0; pstring "Reset"; byte 0; }
                    object 'pbut' { pane 'Bget' frame {8, 280, 28, 342}; control message 'Bget' max 1; word 368, 0; pstring "Read"; byte 0; }
                    object 'pbut' { pane 'Bapp' frame {8, 348, 28, 410} disabled; control message 'Bapp' max 1; word 368, 0; pstring "Apply"; byte 0; }
                    object 'pbut' { pane 'Bccl' frame {8, 416, 28, 478}; control message 'Bccl' max 1; word 368, 0; pstring "Close"; byte 0; }
                    object 'pbut' { pane 'B_ok' frame {8, 484, 28, 546}; control message 'B_ok' max 1; word 368, 0; pstring "OK"; byte 1; }
                }
            }
        }
    }
}
resource 'STR#' (600, "Pages") { "P.Fn 1-5"; "P.Fn 6-18"; "P.Fn 19-31"; "P.Fn 25"; "Summary"; }
resource 'RidL' (600) { 'Brst', 'Bget', 'Bapp', 'Bccl', 'B_ok' }

resource 'PPob' (601, "Panel 1") {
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
                    object 'popm' { pane 'P04a' frame {24, 10, 46, 250} userCon 0x50303446; control message 'P04a' value 1 min 1 max 21; word 1008, 0; pstring "Fastest:"; word 601, 110; }
                    object 'popm' { pane 'P04b' frame {52, 10, 74, 250} userCon 0x50303446; control message 'P04b' value 1 min 1 max 38; word 1008, 0; pstring "Slowest:"; word 602, 110; }
                }
            }
            object 'cbgb' {
                pane 'P05F' frame {236, 276, 316, 536}; view; control message 'P05F' max 2; pstring "P.Fn 5: aperture range";
                subs {
                    object 'popm' { pane 'P05a' frame {24, 10, 46, 250} userCon 0x50303546; control message 'P05a' value 1 min 1 max 44; word 1008, 0; pstring "Widest:"; word 603, 110; }
                    object 'popm' { pane 'P05b' frame {52, 10, 74, 250} userCon 0x50303546; control message 'P05b' value 1 min 1 max 44; word 1008, 0; pstring "Narrowest:"; word 604, 110; }
                }
            }
        }
    }
}

resource 'PPob' (602, "Panel 2") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbox' { pane 'P06F' frame {8, 8, 26, 260}; control message 'P06F' max 2; word 0, 0; pstring "P.Fn 6: Mirror lock-up"; }
            object 'cbox' { pane 'P07F' frame {34, 8, 52, 260}; control message 'P07F' max 2; word 0, 0; pstring "P.Fn 7: Flash sync at the end"; }
            object 'cbox' { pane 'P09F' frame {60, 8, 78, 260}; control message 'P09F' max 2; word 0, 0; pstring "P.Fn 9: Safety shift"; }
            object 'cbox' { pane 'P10F' frame {86, 8, 104, 260}; control message 'P10F' max 2; word 0, 0; pstring "P.Fn 10: AF-assist light off"; }
            object 'cbox' { pane 'P14F' frame {8, 276, 26, 528}; control message 'P14F' max 2; word 0, 0; pstring "P.Fn 14: Focusing screen"; }
            object 'cbox' { pane 'P15F' frame {34, 276, 52, 528}; control message 'P15F' max 2; word 0, 0; pstring "P.Fn 15: Exposure steps of a half"; }
            object 'cbox' { pane 'P16F' frame {60, 276, 78, 528}; control message 'P16F' max 2; word 0, 0; pstring "P.Fn 16: Auto-review off"; }
            object 'cbox' { pane 'P17F' frame {86, 276, 104, 528}; control message 'P17F' max 2; word 0, 0; pstring "P.Fn 17: Flash metering average"; }
            object 'cbox' { pane 'P18F' frame {112, 276, 130, 528}; control message 'P18F' max 2; word 0, 0; pstring "P.Fn 18: Silent shooting"; }
            object 'cbgb' {
                pane 'P08F' frame {150, 8, 210, 268}; view; control message 'P08F' max 2; pstring "P.Fn 8: bracketing";
                subs {
                    object 'popm' { pane 'P08a' frame {24, 10, 46, 250} userCon 0x50303846; control message 'P08a' value 1 min 1 max 4; word 1008, 0; pstring "Shots:"; word 605, 110; }
                }
            }
        }
    }
}

resource 'PPob' (603, "Panel 3") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbgb' {
                pane 'P19F' frame {8, 8, 60, 268}; view; control message 'P19F' max 2; pstring "P.Fn 19: numbering";
                subs {
                    object 'popm' { pane 'P19a' frame {24, 10, 46, 250} userCon 0x50313946; control message 'P19a' value 1 min 1 max 3; word 1008, 0; pstring "To:"; word 606, 110; }
                }
            }
            object 'cbgb' {
                pane 'P20F' frame {68, 8, 118, 268}; view; control message 'P20F' max 2; pstring "P.Fn 20: timer";
                subs {
                    object 'stxt' { pane 'PF20' frame {26, 12, 44, 84}; control; word 288, 0; pstring "Seconds:"; }
                    object 'OrvT' { pane 'P20a' frame {24, 90, 44, 150} userCon 0x50323046; control message 'P20a' min 2 max 10; word 272, 0; pstring "10"; word 2; byte 1; long 10, 2, 48, 57; }
                }
            }
            object 'cbgb' {
                pane 'P23F' frame {126, 8, 176, 268}; view; control message 'P23F' max 2; pstring "P.Fn 23: flash levels";
                subs {
                    object 'OrvT' { pane 'P23a' frame {24, 12, 44, 76} userCon 0x50323346; control message 'P23a' max 3600; word 272, 0; pstring "0"; word 4; byte 1; long 3600, 0, 48, 57; }
                    object 'OrvT' { pane 'P23b' frame {24, 92, 44, 156} userCon 0x50323346; control message 'P23b' max 3600; word 272, 0; pstring "0"; word 4; byte 1; long 3600, 0, 48, 57; }
                    object 'OrvT' { pane 'P23c' frame {24, 172, 44, 236} userCon 0x50323346; control message 'P23c' max 3600; word 272, 0; pstring "0"; word 4; byte 1; long 3600, 0, 48, 57; }
                }
            }
            object 'cbgb' {
                pane 'P30F' frame {184, 8, 252, 268}; view; control message 'P30F' max 2; pstring "P.Fn 30: dial direction";
                subs {
                    object 'rgpv' {
                        pane 0 frame {22, 12, 62, 250}; view;
                        subs {
                            object 'rbut' { pane 'P30a' frame {0, 0, 18, 234} userCon 0x50333046; control message 'P30a' max 1; word 0, 0; pstring "Normal"; }
                            object 'rbut' { pane 'P30b' frame {22, 0, 40, 234} userCon 0x50333046; control message 'P30b' max 1; word 0, 0; pstring "Reversed"; }
                        }
                    }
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
            object 'cbox' { pane 'P31F' frame {188, 276, 206, 536}; control message 'P31F' max 2; word 0, 0; pstring "P.Fn 31: Battery check at start"; }
        }
    }
}

resource 'PPob' (604, "Panel 4") {
    object 'view' {
        pane 0 frame {0, 0, 336, 544}; view;
        subs {
            object 'cbgb' {
                pane 'P25F' frame {8, 8, 320, 320}; view; control message 'P25F' max 2; pstring "P.Fn 25: shooting settings";
                subs {
                    object 'popm' { pane 'P25a' frame {24, 12, 46, 300} userCon 0x50323546; control message 'P25a' value 1 min 1 max 6; word 1008, 0; pstring "AE mode:"; word 607, 110; }
                    object 'popm' { pane 'P25b' frame {54, 12, 76, 300} userCon 0x50323546; control message 'P25b' value 1 min 1 max 4; word 1008, 0; pstring "Metering:"; word 608, 110; }
                    object 'popm' { pane 'P25c' frame {84, 12, 106, 300} userCon 0x50323546; control message 'P25c' value 1 min 1 max 4; word 1008, 0; pstring "Shutter:"; word 609, 110; }
                    object 'popm' { pane 'P25d' frame {114, 12, 136, 300} userCon 0x50323546; control message 'P25d' value 1 min 1 max 2; word 1008, 0; pstring "AF mode:"; word 610, 110; }
                    object 'popm' { pane 'P25e' frame {144, 12, 166, 300} userCon 0x50323546; control message 'P25e' value 1 min 1 max 2; word 1008, 0; pstring "AF frame:"; word 611, 110; }
                    object 'popm' { pane 'P25f' frame {174, 12, 196, 300} userCon 0x50323546; control message 'P25f' value 1 min 1 max 4; word 1008, 0; pstring "Quality:"; word 612, 110; }
                    object 'popm' { pane 'P25g' frame {204, 12, 226, 300} userCon 0x50323546; control message 'P25g' value 1 min 1 max 9; word 1008, 0; pstring "White balance:"; word 613, 110; }
                    object 'popm' { pane 'P25h' frame {234, 12, 256, 300} userCon 0x50323546; control message 'P25h' value 1 min 1 max 4; word 1008, 0; pstring "Processing:"; word 614, 110; }
                    object 'popm' { pane 'P25i' frame {264, 12, 286, 300} userCon 0x50323546; control message 'P25i' value 1 min 1 max 5; word 1008, 0; pstring "Item:"; word 615, 110; }
                }
            }
        }
    }
}

resource 'PPob' (605, "Panel 5") {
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

resource 'MENU' (601) { id 601; title "Tv high"; item "Tv code 78"; item "Tv code 7B"; item "Tv code 7C"; item "Tv code 7D"; item "Tv code 80"; item "Tv code 83"; item "Tv code 84"; item "Tv code 85"; item "Tv code 88"; item "Tv code 8B"; item "Tv code 8C"; item "Tv code 8D"; item "Tv code 90"; item "Tv code 93"; item "Tv code 94"; item "Tv code 95"; item "Tv code 98"; item "Tv code 9B"; item "Tv code 9C"; item "Tv code 9D"; item "Tv code A0"; }
resource 'MENU' (602) { id 602; title "Tv low"; item "Tv code 10"; item "Tv code 13"; item "Tv code 14"; item "Tv code 18"; item "Tv code 1B"; item "Tv code 1C"; item "Tv code 20"; item "Tv code 23"; item "Tv code 25"; item "Tv code 28"; item "Tv code 2B"; item "Tv code 2C"; item "Tv code 2D"; item "Tv code 30"; item "Tv code 33"; item "Tv code 34"; item "Tv code 35"; item "Tv code 38"; item "Tv code 3B"; item "Tv code 3C"; item "Tv code 3D"; item "Tv code 40"; item "Tv code 43"; item "Tv code 44"; item "Tv code 48"; item "Tv code 4B"; item "Tv code 4C"; item "Tv code 50"; item "Tv code 53"; item "Tv code 55"; item "Tv code 58"; item "Tv code 5B"; item "Tv code 5D"; item "Tv code 60"; item "Tv code 63"; item "Tv code 64"; item "Tv code 65"; item "Tv code 68"; }
resource 'MENU' (603) { id 603; title "Av high"; item "Av code 10"; item "Av code 13"; item "Av code 15"; item "Av code 18"; item "Av code 1B"; item "Av code 1D"; item "Av code 20"; item "Av code 23"; item "Av code 25"; item "Av code 28"; item "Av code 2C"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 44"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; item "Av code 6C"; item "Av code 6D"; item "Av code 70"; }
resource 'MENU' (604) { id 604; title "Av low"; item "Av code 8"; item "Av code B"; item "Av code C"; item "Av code 10"; item "Av code 13"; item "Av code 14"; item "Av code 18"; item "Av code 1B"; item "Av code 1C"; item "Av code 20"; item "Av code 23"; item "Av code 24"; item "Av code 28"; item "Av code 2B"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 43"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; }
resource 'MENU' (605) { id 605; title "Bracketing"; item "2 shots"; item "3 shots"; item "5 shots"; item "7 shots"; }
resource 'MENU' (606) { id 606; title "Number low"; item "Code E"; item "Code 10"; item "Code 12"; }
resource 'MENU' (607) { id 607; title "AE mode"; item "Program"; item "Shutter priority"; item "Aperture priority"; item "Manual"; item "Bulb"; item "Depth of field"; }
resource 'MENU' (608) { id 608; title "Metering"; item "Evaluative"; item "Partial"; item "Spot"; item "Centre-weighted"; }
resource 'MENU' (609) { id 609; title "Shutter"; item "Single"; item "Self-timer"; item "Fast continuous"; item "Remote"; }
resource 'MENU' (610) { id 610; title "AF mode"; item "One shot"; item "Servo"; }
resource 'MENU' (611) { id 611; title "AF frame"; item "Automatic"; item "Centre"; }
resource 'MENU' (612) { id 612; title "Quality"; item "Raw"; item "Fine"; item "Normal"; item "Raw and fine"; }
resource 'MENU' (613) { id 613; title "White balance"; item "Auto"; item "Daylight"; item "Shade"; item "Cloudy"; item "Tungsten"; item "Fluorescent"; item "Flash"; item "Custom"; item "Colour temperature"; }
resource 'MENU' (614) { id 614; title "Processing"; item "Standard"; item "Set 1"; item "Set 2"; item "Set 3"; }
resource 'MENU' (615) { id 615; title "Item"; item "1"; item "2"; item "3"; item "4"; item "5"; }

resource 'STR#' (313, "Save prompt") { "Save the personal functions as:"; }
