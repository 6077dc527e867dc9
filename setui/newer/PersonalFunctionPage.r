// Panel 2 of the main settings dialog of setui_w12 and setui_r230, the
// personal functions: the sub-panel chooser 'PPop' (message 'PFnM', so that
// choosing a sub-panel is no change), the sub-panels 'Pmpv' (511 to 516;
// 514 is each plug-in's own, PersonalFunctionPanel.r beside its sources),
// the summary 'Ptev' in its scroller 'SCRL', and the buttons. Each function
// has its check box 'PnnF' (states 0, 1 and 2, mixed), its sub-controls
// 'Pnnx' and their labels 'pnnx'; a label ends in a space, because the
// summary puts the control's text right after it. Every pop-up menu holds
// exactly the camera values its function offers. The page listens to the
// controls of each sub-panel through the RidL of the sub-panel's pane ID.
// Stream records: docs/platform-powerplant.md.
resource 'PPob' (502, "Personal functions") {
    object 'view' {
        pane 'Pan2' frame {0, 0, 340, 620}; view;
        subs {
            object 'popb' { pane 'PPop' frame {4, 0, 26, 280}; control message 'PFnM' value 1 min 1 max 6; word 1008, 0; pstring "Show:"; word 510, 50; }
            object 'mpvw' {
                pane 'Pmpv' frame {32, 0, 302, 370}; view image 370, 270;
                word 6, 511, 512, 513, 514, 515, 516; word 1; ostype 'PFnM';
            }
            object 'sclv' {
                pane 'SCRL' frame {4, 380, 302, 620}; view image 240, 298;
                word 0, 15, 0, 15; ostype 'Ptev';
                subs {
                    object 'txtv' { pane 'Ptev' frame {0, 0, 283, 225}; view unit 1, 12; word 2, 0, 0; }
                }
            }
            object 'pbut' { pane 'Bget' frame {314, 0, 334, 130}; control message 'Bget' max 1; word 368, 0; pstring "Read from Camera"; byte 0; }
            object 'pbut' { pane 'Brst' frame {314, 140, 334, 220}; control message 'Brst' max 1; word 368, 0; pstring "Reset"; byte 0; }
            object 'pbut' { pane 'Bopn' frame {314, 380, 334, 455}; control message 'Bopn' max 1; word 368, 0; pstring "Open..."; byte 0; }
            object 'pbut' { pane 'Bsvn' frame {314, 462, 334, 542}; control message 'Bsvn' max 1; word 368, 0; pstring "Save As..."; byte 0; }
            object 'pbut' { pane 'Bsva' frame {314, 550, 334, 620} disabled; control message 'Bsva' max 1; word 368, 0; pstring "Save"; byte 0; }
        }
    }
}
resource 'RidL' (502) { 'Bget', 'Brst', 'Bopn', 'Bsvn', 'Bsva' }

resource 'PPob' (511, "P.Fn 1 to 3") {
    object 'view' {
        pane 511 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P01F' frame {4, 4, 22, 180}; control message 'P01F' max 1; word 0, 0; pstring "1: Exposure modes"; }
            object 'cbox' { pane 'P01a' frame {26, 24, 44, 180}; control message 'P01a' max 1; word 0, 0; pstring "Program"; }
            object 'cbox' { pane 'P01b' frame {48, 24, 66, 180}; control message 'P01b' max 1; word 0, 0; pstring "Shutter priority"; }
            object 'cbox' { pane 'P01c' frame {70, 24, 88, 180}; control message 'P01c' max 1; word 0, 0; pstring "Aperture priority"; }
            object 'cbox' { pane 'P01d' frame {92, 24, 110, 180}; control message 'P01d' max 1; word 0, 0; pstring "Manual"; }
            object 'cbox' { pane 'P01e' frame {114, 24, 132, 180}; control message 'P01e' max 1; word 0, 0; pstring "Bulb"; }
            object 'cbox' { pane 'P02F' frame {144, 4, 162, 180}; control message 'P02F' max 1; word 0, 0; pstring "2: Metering modes"; }
            object 'cbox' { pane 'P02a' frame {166, 24, 184, 180}; control message 'P02a' max 1; word 0, 0; pstring "Evaluative"; }
            object 'cbox' { pane 'P02b' frame {188, 24, 206, 180}; control message 'P02b' max 1; word 0, 0; pstring "Partial"; }
            object 'cbox' { pane 'P02c' frame {210, 24, 228, 180}; control message 'P02c' max 1; word 0, 0; pstring "Spot"; }
            object 'cbox' { pane 'P02d' frame {232, 24, 250, 180}; control message 'P02d' max 1; word 0, 0; pstring "Centre-weighted"; }
            object 'cbox' { pane 'P03F' frame {4, 190, 22, 366}; control message 'P03F' max 1; word 0, 0; pstring "3: Drive mode"; }
            object 'rgpv' {
                pane 0 frame {26, 210, 114, 366}; view;
                subs {
                    object 'rbut' { pane 'P03a' frame {0, 0, 18, 156}; control message 'P03a' max 1; word 0, 0; pstring "Single"; }
                    object 'rbut' { pane 'P03b' frame {22, 0, 40, 156}; control message 'P03b' max 1; word 0, 0; pstring "Continuous"; }
                    object 'rbut' { pane 'P03c' frame {44, 0, 62, 156}; control message 'P03c' max 1; word 0, 0; pstring "Self-timer"; }
                    object 'rbut' { pane 'P03d' frame {66, 0, 84, 156}; control message 'P03d' max 1; word 0, 0; pstring "Remote"; }
                }
            }
        }
    }
}

resource 'PPob' (512, "P.Fn 4 to 8") {
    object 'view' {
        pane 512 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P04F' frame {4, 4, 22, 366}; control message 'P04F' max 1; word 0, 0; pstring "4: Shutter speed range"; }
            object 'stxt' { pane 'p04a' frame {31, 24, 47, 104}; control; word 288, 0; pstring "Fastest: "; }
            object 'popb' { pane 'P04a' frame {28, 108, 50, 250}; control message 'P04a' value 1 min 1 max 21; word 1008, 0; pstring ""; word 521, 0; }
            object 'stxt' { pane 'p04b' frame {57, 24, 73, 104}; control; word 288, 0; pstring "Slowest: "; }
            object 'popb' { pane 'P04b' frame {54, 108, 76, 250}; control message 'P04b' value 1 min 1 max 38; word 1008, 0; pstring ""; word 522, 0; }
            object 'cbox' { pane 'P05F' frame {86, 4, 104, 366}; control message 'P05F' max 1; word 0, 0; pstring "5: Aperture range"; }
            object 'stxt' { pane 'p05a' frame {113, 24, 129, 104}; control; word 288, 0; pstring "Widest: "; }
            object 'popb' { pane 'P05a' frame {110, 108, 132, 250}; control message 'P05a' value 1 min 1 max 44; word 1008, 0; pstring ""; word 523, 0; }
            object 'stxt' { pane 'p05b' frame {139, 24, 155, 104}; control; word 288, 0; pstring "Narrowest: "; }
            object 'popb' { pane 'P05b' frame {136, 108, 158, 250}; control message 'P05b' value 1 min 1 max 44; word 1008, 0; pstring ""; word 524, 0; }
            object 'cbox' { pane 'P06F' frame {168, 4, 186, 366}; control message 'P06F' max 1; word 0, 0; pstring "6: Mirror lock-up"; }
            object 'cbox' { pane 'P07F' frame {192, 4, 210, 366}; control message 'P07F' max 1; word 0, 0; pstring "7: Flash sync at the end of the exposure"; }
            object 'cbox' { pane 'P08F' frame {216, 4, 234, 366}; control message 'P08F' max 1; word 0, 0; pstring "8: Exposure bracketing"; }
            object 'stxt' { pane 'p08a' frame {243, 24, 259, 104}; control; word 288, 0; pstring "Shots: "; }
            object 'popb' { pane 'P08a' frame {240, 108, 262, 250}; control message 'P08a' value 1 min 1 max 4; word 1008, 0; pstring ""; word 525, 0; }
        }
    }
}

resource 'PPob' (513, "P.Fn 9 to 24") {
    object 'view' {
        pane 513 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P09F' frame {4, 4, 22, 366}; control message 'P09F' max 1; word 0, 0; pstring "9: Safety shift"; }
            object 'cbox' { pane 'P10F' frame {28, 4, 46, 366}; control message 'P10F' max 1; word 0, 0; pstring "10: AF-assist light off"; }
            object 'cbox' { pane 'P14F' frame {52, 4, 70, 366}; control message 'P14F' max 1; word 0, 0; pstring "14: Focusing screen for manual focus"; }
            object 'cbox' { pane 'P15F' frame {76, 4, 94, 366}; control message 'P15F' max 1; word 0, 0; pstring "15: Exposure steps of a half"; }
            object 'cbox' { pane 'P16F' frame {100, 4, 118, 366}; control message 'P16F' max 1; word 0, 0; pstring "16: Picture review off"; }
            object 'cbox' { pane 'P17F' frame {124, 4, 142, 366}; control message 'P17F' max 1; word 0, 0; pstring "17: Flash metering averaged"; }
            object 'cbox' { pane 'P18F' frame {148, 4, 166, 366}; control message 'P18F' max 1; word 0, 0; pstring "18: Silent shooting"; }
            object 'cbox' { pane 'P21F' frame {172, 4, 190, 366}; control message 'P21F' max 1; word 0, 0; pstring "21: Fast card writing"; }
            object 'cbox' { pane 'P24F' frame {196, 4, 214, 366}; control message 'P24F' max 1; word 0, 0; pstring "24: Set button shortcut"; }
        }
    }
}

resource 'PPob' (515, "P.Fn 25") {
    object 'view' {
        pane 515 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P25F' frame {4, 4, 22, 366}; control message 'P25F' max 1; word 0, 0; pstring "25: Shooting settings recalled by the assist button"; }
            object 'stxt' { pane 'p25a' frame {31, 24, 47, 130}; control; word 288, 0; pstring "AE mode: "; }
            object 'popb' { pane 'P25a' frame {28, 134, 50, 366}; control message 'P25a' value 1 min 1 max 5; word 1008, 0; pstring ""; word 531, 0; }
            object 'stxt' { pane 'p25b' frame {57, 24, 73, 130}; control; word 288, 0; pstring "Metering: "; }
            object 'popb' { pane 'P25b' frame {54, 134, 76, 366}; control message 'P25b' value 1 min 1 max 4; word 1008, 0; pstring ""; word 532, 0; }
            object 'stxt' { pane 'p25c' frame {83, 24, 99, 130}; control; word 288, 0; pstring "Drive: "; }
            object 'popb' { pane 'P25c' frame {80, 134, 102, 366}; control message 'P25c' value 1 min 1 max 5; word 1008, 0; pstring ""; word 533, 0; }
            object 'stxt' { pane 'p25d' frame {109, 24, 125, 130}; control; word 288, 0; pstring "AF mode: "; }
            object 'popb' { pane 'P25d' frame {106, 134, 128, 366}; control message 'P25d' value 1 min 1 max 2; word 1008, 0; pstring ""; word 534, 0; }
            object 'stxt' { pane 'p25e' frame {135, 24, 151, 130}; control; word 288, 0; pstring "AF frame: "; }
            object 'popb' { pane 'P25e' frame {132, 134, 154, 366}; control message 'P25e' value 1 min 1 max 2; word 1008, 0; pstring ""; word 535, 0; }
            object 'stxt' { pane 'p25f' frame {161, 24, 177, 130}; control; word 288, 0; pstring "Quality: "; }
            object 'popb' { pane 'P25f' frame {158, 134, 180, 366}; control message 'P25f' value 1 min 1 max 9; word 1008, 0; pstring ""; word 536, 0; }
            object 'stxt' { pane 'p25g' frame {187, 24, 203, 130}; control; word 288, 0; pstring "White balance: "; }
            object 'popm' { pane 'P25g' frame {184, 134, 206, 366}; control message 'P25g' value 1 min 1 max 9; word 1008, 0; pstring ""; word 537, 0; }
            object 'stxt' { pane 'p25h' frame {213, 24, 229, 130}; control; word 288, 0; pstring "Processing: "; }
            object 'popb' { pane 'P25h' frame {210, 134, 232, 366}; control message 'P25h' value 1 min 1 max 4; word 1008, 0; pstring ""; word 538, 0; }
            object 'stxt' { pane 'p25i' frame {239, 24, 255, 130}; control; word 288, 0; pstring "Colour matrix: "; }
            object 'popb' { pane 'P25i' frame {236, 134, 258, 366}; control message 'P25i' value 1 min 1 max 7; word 1008, 0; pstring ""; word 539, 0; }
        }
    }
}

resource 'PPob' (516, "P.Fn 26 to 31") {
    object 'view' {
        pane 516 frame {0, 0, 270, 370}; view;
        subs {
            object 'cbox' { pane 'P26F' frame {4, 4, 22, 366}; control message 'P26F' max 1; word 0, 0; pstring "26: Shutter button starts no AF"; }
            object 'cbox' { pane 'P27F' frame {28, 4, 46, 366}; control message 'P27F' max 1; word 0, 0; pstring "27: Assist button"; }
            object 'rgpv' {
                pane 0 frame {50, 24, 116, 366}; view;
                subs {
                    object 'rbut' { pane 'P27a' frame {0, 0, 18, 342}; control message 'P27a' max 1; word 0, 0; pstring "Exposure lock"; }
                    object 'rbut' { pane 'P27b' frame {22, 0, 40, 342}; control message 'P27b' max 1; word 0, 0; pstring "AF start"; }
                    object 'rbut' { pane 'P27c' frame {44, 0, 62, 342}; control message 'P27c' max 1; word 0, 0; pstring "Off"; }
                }
            }
            object 'cbox' { pane 'P28F' frame {122, 4, 140, 366}; control message 'P28F' max 1; word 0, 0; pstring "28: AF point shown in the viewfinder"; }
            object 'cbox' { pane 'P30F' frame {146, 4, 164, 366}; control message 'P30F' max 1; word 0, 0; pstring "30: Lens aberration correction"; }
            object 'cbox' { pane 'P31F' frame {170, 4, 188, 366}; control message 'P31F' max 1; word 0, 0; pstring "31: Noise reduction at high sensitivity"; }
        }
    }
}

resource 'RidL' (511) { 'P01F', 'P01a', 'P01b', 'P01c', 'P01d', 'P01e', 'P02F', 'P02a', 'P02b', 'P02c', 'P02d', 'P03F', 'P03a', 'P03b', 'P03c', 'P03d' }
resource 'RidL' (512) { 'P04F', 'P04a', 'P04b', 'P05F', 'P05a', 'P05b', 'P06F', 'P07F', 'P08F', 'P08a' }
resource 'RidL' (513) { 'P09F', 'P10F', 'P14F', 'P15F', 'P16F', 'P17F', 'P18F', 'P21F', 'P24F' }
resource 'RidL' (515) { 'P25F', 'P25a', 'P25b', 'P25c', 'P25d', 'P25e', 'P25f', 'P25g', 'P25h', 'P25i' }
resource 'RidL' (516) { 'P26F', 'P27F', 'P27a', 'P27b', 'P27c', 'P28F', 'P30F', 'P31F' }

resource 'MENU' (521) { id 521; title "Fastest"; item "Tv code 78"; item "Tv code 7B"; item "Tv code 7C"; item "Tv code 7D"; item "Tv code 80"; item "Tv code 83"; item "Tv code 84"; item "Tv code 85"; item "Tv code 88"; item "Tv code 8B"; item "Tv code 8C"; item "Tv code 8D"; item "Tv code 90"; item "Tv code 93"; item "Tv code 94"; item "Tv code 95"; item "Tv code 98"; item "Tv code 9B"; item "Tv code 9C"; item "Tv code 9D"; item "Tv code A0"; }
resource 'MENU' (522) { id 522; title "Slowest"; item "Tv code 10"; item "Tv code 13"; item "Tv code 14"; item "Tv code 18"; item "Tv code 1B"; item "Tv code 1C"; item "Tv code 20"; item "Tv code 23"; item "Tv code 25"; item "Tv code 28"; item "Tv code 2B"; item "Tv code 2C"; item "Tv code 2D"; item "Tv code 30"; item "Tv code 33"; item "Tv code 34"; item "Tv code 35"; item "Tv code 38"; item "Tv code 3B"; item "Tv code 3C"; item "Tv code 3D"; item "Tv code 40"; item "Tv code 43"; item "Tv code 44"; item "Tv code 48"; item "Tv code 4B"; item "Tv code 4C"; item "Tv code 50"; item "Tv code 53"; item "Tv code 55"; item "Tv code 58"; item "Tv code 5B"; item "Tv code 5D"; item "Tv code 60"; item "Tv code 63"; item "Tv code 64"; item "Tv code 65"; item "Tv code 68"; }
resource 'MENU' (523) { id 523; title "Widest"; item "Av code 10"; item "Av code 13"; item "Av code 14"; item "Av code 18"; item "Av code 1B"; item "Av code 1D"; item "Av code 20"; item "Av code 23"; item "Av code 24"; item "Av code 28"; item "Av code 2C"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 44"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; item "Av code 6C"; item "Av code 6D"; item "Av code 70"; }
resource 'MENU' (524) { id 524; title "Narrowest"; item "Av code 8"; item "Av code B"; item "Av code C"; item "Av code 10"; item "Av code 13"; item "Av code 14"; item "Av code 18"; item "Av code 1B"; item "Av code 1C"; item "Av code 20"; item "Av code 23"; item "Av code 24"; item "Av code 28"; item "Av code 2B"; item "Av code 2D"; item "Av code 30"; item "Av code 33"; item "Av code 34"; item "Av code 35"; item "Av code 38"; item "Av code 3B"; item "Av code 3C"; item "Av code 3D"; item "Av code 40"; item "Av code 43"; item "Av code 45"; item "Av code 48"; item "Av code 4B"; item "Av code 4C"; item "Av code 4D"; item "Av code 50"; item "Av code 53"; item "Av code 54"; item "Av code 55"; item "Av code 58"; item "Av code 5B"; item "Av code 5C"; item "Av code 5D"; item "Av code 60"; item "Av code 63"; item "Av code 64"; item "Av code 65"; item "Av code 68"; item "Av code 6B"; }
resource 'MENU' (525) { id 525; title "Shots"; item "2 shots"; item "3 shots"; item "5 shots"; item "7 shots"; }
resource 'MENU' (526) { id 526; title "Start"; item "4"; item "5"; item "6"; item "7"; item "8"; }
resource 'MENU' (531) { id 531; title "AE mode"; item "Program"; item "Shutter priority"; item "Aperture priority"; item "Manual"; item "Depth of field"; }
resource 'MENU' (532) { id 532; title "Metering"; item "Evaluative"; item "Partial"; item "Spot"; item "Centre-weighted"; }
resource 'MENU' (534) { id 534; title "AF mode"; item "One shot"; item "Servo"; }
resource 'MENU' (535) { id 535; title "AF frame"; item "Automatic"; item "Centre"; }
resource 'MENU' (536) { id 536; title "Quality"; item "Raw"; item "Large fine"; item "Large normal"; item "Middle fine"; item "Small fine"; item "Raw and large fine"; item "Raw and large normal"; item "Raw and middle fine"; item "Raw and small fine"; }
resource 'MENU' (537) { id 537; title "White balance"; item "Auto"; item "Daylight"; item "Shade"; item "Cloudy"; item "Tungsten"; item "Fluorescent"; item "Flash"; item "Custom"; item "Colour temperature"; }
resource 'MENU' (538) { id 538; title "Processing"; item "Standard"; item "Set 1"; item "Set 2"; item "Set 3"; }
resource 'MENU' (539) { id 539; title "Colour matrix"; item "Matrix 1"; item "Matrix 2"; item "Matrix 3"; item "Matrix 4"; item "Matrix 5"; item "Matrix 6"; item "Matrix 7"; }
resource 'MENU' (510) { id 510; title "Functions"; item "P.Fn 1 to 3"; item "P.Fn 4 to 8"; item "P.Fn 9 to 24"; item "P.Fn 19, 20 and 23"; item "P.Fn 25"; item "P.Fn 26 to 31"; }

// The personal functions' texts: the default name of a saved file, and the
// names of the PC white-balance registers appended to function 25's white
// balance.
resource 'STR#' (313, "Default file name") { "Personal Functions"; }
resource 'STR#' (802, "PC white-balance registers") { "PC-1"; "PC-2"; "PC-3"; }
