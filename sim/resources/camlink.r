// camlink's own resources: the preferences file and the default port
// selection, and the names of the port kinds. Compiled into
// camlink.bundle/Resources/camlink.rsrc.

// The preferences file in the user's Preferences folder: item 1 is its name.
resource 'STR#' (16100, "Preferences file") {
    "camlink Preferences";
}

// Its creator and file type.
resource 'CRTR' (16001, "Preferences creator") { 'VrCL' }
resource 'CRTR' (16002, "Preferences file type") { 'pref' }

// The selection used until the user chooses a port: port kind 4 (compact
// camera on USB), a speed text that no port kind uses, the camera model name
// and its USB product ID (0x3113), both as the camera catalogue has them.
resource 'STR#' (20000, "Default port") {
    "4";
    "0";
    "Vorel Quill 500";
    "12563";
}

// The cameras driven with PTP: none. A host application may name its own in
// a 'PID#' 3001 resource of its resource file, which the start-up reads first.
resource 'PID#' (3001, "PTP cameras") {
    list word {
    }
}

// Names of the port kinds in the port selection.
resource 'STR#' (25114, "Port types") {
    "USB";
    "FireWire";
}

// The one text alert of the camera dialogs: the message in ^0, one OK button.
resource 'ALRT' (20101, "Message") {
    bounds {0, 0, 130, 400};
    items 20101;
    defaultButton 1;
    beeps 1;
}
resource 'DITL' (20101, "Message") {
    button {94, 310, 114, 380} "OK";
    staticText disabled {12, 70, 82, 380} "^0";
}

// Messages of the camera dialogs.
resource 'STR#' (25101, "Camera messages") {
    "The camera's information could not be read. Check that the camera is connected and switched on.";
    "The settings could not be written to the camera.";
    "The card could not be formatted.";
    "The card has been formatted.";
    "The development parameters could not be read from the camera.";
    "The parameter set could not be changed in the camera.";
    "The parameter file could not be saved.";
    "The parameter file could not be read.";
    "This file is not a parameter file.";
    "There is no card in the camera to format.";
    "The camera's clock was set outside 1998 to 2030; it has been set to the computer's date and time.";
}

// Why a file was not saved: a second line under the message of STR# 25101
// that says so.
resource 'STR#' (25117, "Why not saved") {
    "The disk is full.";
    "You may not replace this file or write in its folder.";
    "The disk is locked.";
    "Another program put a file of that name in its folder while it was saved.";
}

// Card formatting.
resource 'STR#' (25109, "Card format") {
    "Choose the card to format:";
}

// The tabs of the development-parameter dialog: one per parameter set.
resource 'TABP' (27101, "Parameter sets") {
    largeTabs 0;
    tabList 27101;
    colorTable 0;
}
resource 'tab#' (27101, "Parameter sets") {
    tab "Set 1";
    tab "Set 2";
    tab "Set 3";
}

// The library's version, as qlGestalt('vers') answers it: the first four
// bytes: major 1 (BCD), minor and bug-fix 0, release stage, build 0.
resource 'vers' (1, "Version") {
    version 1.0.0;
    stage release;
    shortVersion "1.0";
    longVersion "1.0, camlink";
}

// Card formatting: the progress shown while the camera formats.
resource 'DLOG' (20102, "Formatting") {
    bounds {0, 0, 80, 320};
    procID dBoxProc;
    items 20102;
}
resource 'DITL' (20102, "Formatting") {
    staticText disabled {20, 20, 40, 300} "Formatting the card. Please wait\xC9";
    staticText disabled {46, 20, 62, 300} "Do not disconnect the camera.";
}

// Card formatting: which slot.
resource 'DLOG' (20103, "Card slot") {
    bounds {0, 0, 150, 340};
    procID movableDBoxProc;
    items 20103;
    title "Format";
}
resource 'DITL' (20103, "Card slot") {
    button {114, 250, 134, 320} "OK";                 // 1
    button {114, 160, 134, 230} "Cancel";             // 2
    staticText disabled {14, 20, 46, 320} "";         // 3 the message
    radioButton {54, 40, 72, 300} "Card in slot 1";   // 4
    radioButton {78, 40, 96, 300} "Card in slot 2";   // 5
}

// Card formatting: the confirmation.
resource 'ALRT' (20105, "Format?") {
    bounds {0, 0, 130, 400};
    items 20105;
    defaultButton 2;
    beeps 1;
}
resource 'DITL' (20105, "Format?") {
    button {94, 310, 114, 380} "Format";              // 1
    button {94, 220, 114, 290} "Cancel";              // 2
    staticText disabled {12, 70, 82, 380} "Formatting erases every picture on the card. Format the card?";
}

// Registering a development-parameter set: the set and its values.
resource 'DLOG' (20107, "Register set") {
    bounds {0, 0, 190, 360};
    procID movableDBoxProc;
    items 20107;
    title "Register";
}
resource 'DITL' (20107, "Register set") {
    button {154, 270, 174, 340} "Register";           // 1
    button {154, 180, 174, 250} "Cancel";             // 2
    staticText disabled {12, 20, 30, 340} "Register this set in the camera?";  // 3
    staticText disabled {40, 20, 56, 120} "Set:";     // 4
    staticText disabled {64, 20, 80, 120} "Contrast:";       // 5
    staticText disabled {88, 20, 104, 120} "Sharpness:";     // 6
    staticText disabled {112, 20, 128, 120} "Colour depth:"; // 7
    userItem disabled {0, 0, 0, 0};                   // 8
    staticText disabled {40, 130, 56, 340} "";        // 9 set name
    staticText disabled {64, 130, 80, 340} "";        // 10 contrast
    staticText disabled {88, 130, 104, 340} "";       // 11 sharpness
    staticText disabled {112, 130, 128, 340} "";      // 12 colour depth
}

// Adding a development-parameter set: which set number.
resource 'DLOG' (20108, "Add set") {
    bounds {0, 0, 120, 320};
    procID dBoxProc;
    items 20108;
}
resource 'DITL' (20108, "Add set") {
    button {84, 230, 104, 300} "Add";                 // 1
    button {84, 140, 104, 210} "Cancel";              // 2
    staticText disabled {14, 20, 32, 300} "Add which parameter set?";  // 3
    control {44, 20, 64, 300} 17104;                  // 4 the set names
}
resource 'CNTL' (17104, "Set names") {
    bounds 44, 20, 64, 300;
    kind popupMenu;
    minimum 17104;
    maximum 40;
    title "Set:";
}
resource 'MENU' (17104) {
    id 17104;
    title "Sets";
}

// Deleting a development-parameter set.
resource 'DLOG' (20109, "Delete set") {
    bounds {0, 0, 120, 340};
    procID movableDBoxProc;
    items 20109;
    title "Delete";
}
resource 'DITL' (20109, "Delete set") {
    button {84, 250, 104, 320} "Delete";              // 1
    button {84, 160, 104, 230} "Cancel";              // 2
    staticText disabled {14, 20, 32, 320} "Delete this set from the camera?";  // 3
    staticText disabled {44, 20, 60, 80} "Set:";      // 4
    staticText disabled {44, 90, 60, 320} "";         // 5 set name
}

// Leaving the parameter dialog with sets not registered.
resource 'ALRT' (20110, "Leave?") {
    bounds {0, 0, 130, 400};
    items 20110;
    defaultButton 1;
    beeps 1;
}
resource 'DITL' (20110, "Leave?") {
    button {94, 310, 114, 380} "Leave";               // 1
    button {94, 220, 114, 290} "Stay";                // 2
    staticText disabled {12, 70, 82, 380} "Some parameter sets have changes that are not registered in the camera. Leave anyway?";
}

// Names of the parameter sets, by set number.
resource 'STR#' (25110, "Set names") {
    "Set 1";
    "Set 2";
    "Set 3";
}
// Value names in the register confirmation, by stored value (1 to 5).
resource 'STR#' (25111, "Sharpness values") {
    "Lowest"; "Low"; "Normal"; "High"; "Highest";
}
resource 'STR#' (25112, "Colour depth values") {
    "Lightest"; "Light"; "Normal"; "Deep"; "Deepest";
}
resource 'STR#' (25113, "Contrast values") {
    "Lowest"; "Low"; "Normal"; "High"; "Highest";
}

// The port selection: the kind of connection, then the camera (or speed).
resource 'DLOG' (20111, "Port selection") {
    bounds {0, 0, 160, 380};
    procID movableDBoxProc;
    items 20111;
    title "Camera Connection";
}
resource 'DITL' (20111, "Port selection") {
    button {124, 290, 144, 360} "OK";                 // 1
    button {124, 200, 144, 270} "Cancel";             // 2
    control {48, 20, 68, 360} 30000;                  // 3 port kind
    control {86, 120, 106, 360} 30001;                // 4 camera or speed
    staticText disabled {14, 20, 32, 360} "Choose how the camera is connected:";  // 5
    staticText disabled {88, 20, 104, 116} "";        // 6 title of item 4
    userItem disabled {0, 0, 0, 0};                   // 7
}
resource 'CNTL' (30000, "Port kinds") {
    bounds 48, 20, 68, 360;
    kind popupMenu;
    minimum 30000;
    maximum 96;
    title "Connection:";
}
resource 'CNTL' (30001, "Cameras") {
    bounds 86, 120, 106, 360;
    kind popupMenu;
    minimum 30001;
}
resource 'MENU' (30000) {
    id 30000;
    title "Connection";
}
resource 'MENU' (30001) {
    id 30001;
    title "Camera";
}
// The title of the second pop-up: cameras, or speeds.
resource 'STR#' (25115, "Second pop-up") {
    "Camera:";
    "Speed:";
}
// Speed names, in the order of their codes' items.
resource 'STR#' (25116, "Speeds") {
    "Fastest";
    "Normal";
    "Slow";
}

// The compact camera's information window: its title (item 17), the
// labels, the check box and the button titles.
resource 'STR#' (15000, "Camera information") {
    "Model:";                       // 1: item 3
    "Body ID:";                     // 2: item 32
    "Firmware:";                    // 3: item 4
    "Owner:";                       // 4: item 5
    "Date and time:";               // 5: item 6
    "Use the computer's clock";     // 6: check box 14
    "Battery:";                     // 7: item 7
    "Memory cards";                 // 8: item 8
    "Format\xC9";                   // 9: button 30
    "Card:";                        // 10: item 16
    "Free:";                        // 11: item 18
    "Capacity:";                    // 12: item 17
    "Parameters\xC9";               // 13: button 31
    "Apply";                        // 14: button 34
    "Cancel";                       // 15: button 2
    "OK";                           // 16: button 1
    "Camera Information";           // 17: the window's title
    "Slot 2:";                      // 18: item 19
    "Free:";                        // 19: item 21
    "Capacity:";                    // 20: item 20
}

// Battery and card texts of the camera-information window.
resource 'STR#' (25102, "Battery and cards") {
    "Full";                         // 1: battery charged
    "Low";                          // 2: battery low
    "Mains adapter";                // 3: powered from the mains
    "Card inserted";                // 4: a card with a capacity
    "No card";                      // 5
    " MB";                          // 6: after a size
    "Slot 1:";                      // 7: item 16 when the camera has two slots
    ".";                            // 8: the decimal mark (first character)
}

// The camera-information window, nib "qlapilibs", window "DayAndTime". Every
// control carries the ID {'DyTm', item}; the texts come from STR# 15000 and
// the camera when the window opens.
resource 'nib ' (15000, "qlapilibs") {
    window "DayAndTime" {
        bounds {80, 100, 470, 580}; procID movableDBoxProc; title "Camera Information";
        control staticText {16, 20, 32, 130} 'DyTm' 3 "Model:";
        control staticText {16, 140, 32, 460} 'DyTm' 9 "";
        control staticText {38, 20, 54, 130} 'DyTm' 4 "Firmware:";
        control staticText {38, 140, 54, 460} 'DyTm' 10 "";
        control staticText {60, 20, 76, 130} 'DyTm' 32 "Body ID:";
        control staticText {60, 140, 76, 460} 'DyTm' 33 "";
        control staticText {90, 20, 106, 130} 'DyTm' 5 "Owner:";
        control editText {88, 140, 108, 460} 'DyTm' 11 "";
        control staticText {122, 20, 138, 130} 'DyTm' 6 "Date and time:";
        control clockDate {119, 140, 141, 250} 'DyTm' 12 "";
        control clockTime {119, 260, 141, 360} 'DyTm' 13 "";
        // An auto-toggle check box: a click turns it on or off.
        control procID 371 {148, 140, 166, 460} 'DyTm' 14 "Use the computer's clock" max 1 command 'SMAC';
        control staticText {178, 20, 194, 130} 'DyTm' 7 "Battery:";
        control staticText {178, 140, 194, 460} 'DyTm' 15 "";
        control userPane {204, 20, 205, 460} 'DyTm' 28 "";
        control staticText {212, 20, 228, 460} 'DyTm' 8 "Memory cards";
        control staticText {236, 20, 252, 100} 'DyTm' 16 "Card:";
        control staticText {236, 100, 252, 235} 'DyTm' 22 "";
        control staticText {256, 20, 272, 100} 'DyTm' 17 "Capacity:";
        control staticText {256, 100, 272, 235} 'DyTm' 23 "";
        control staticText {276, 20, 292, 100} 'DyTm' 18 "Free:";
        control staticText {276, 100, 292, 235} 'DyTm' 24 "";
        control userPane {232, 244, 296, 245} 'DyTm' 29 "" hidden;
        control staticText {236, 255, 252, 335} 'DyTm' 19 "Slot 2:" hidden;
        control staticText {236, 335, 252, 470} 'DyTm' 25 "" hidden;
        control staticText {256, 255, 272, 335} 'DyTm' 20 "Capacity:" hidden;
        control staticText {256, 335, 272, 470} 'DyTm' 26 "" hidden;
        control staticText {276, 255, 292, 335} 'DyTm' 21 "Free:" hidden;
        control staticText {276, 335, 292, 470} 'DyTm' 27 "" hidden;
        control pushButton {308, 20, 328, 140} 'DyTm' 30 "Format\xC9" command 'FRMT';
        control pushButton {308, 150, 328, 270} 'DyTm' 31 "Parameters\xC9" command 'PRAM';
        control pushButton {352, 210, 372, 290} 'DyTm' 34 "Apply" command 'APLY';
        control pushButton {352, 300, 372, 380} 'DyTm' 2 "Cancel" command 'CNCL' cancel;
        control pushButton {352, 390, 372, 460} 'DyTm' 1 "OK" command 'OK  ' default;
    }
}

// The development-parameter dialog: a tab per parameter set, on each tab the
// set's three values with their sliders and the set's buttons.
resource 'DLOG' (20106, "Development parameters") {
    bounds {0, 0, 340, 460};
    procID movableDBoxProc;
    items 20106;
    title "Development Parameters";
}
resource 'DITL' (20106, "Development parameters") {
    button {306, 364, 326, 444} "Close";                 // 1
    button {14, 146, 34, 266} "Delete Set\xC9";          // 2
    button {214, 36, 234, 146} "Register";               // 3
    staticText disabled {266, 16, 298, 444} "";          // 4 the hint
    button {214, 176, 234, 286} "Save\xC9";              // 5
    button {214, 316, 234, 426} "Load\xC9";              // 6
    staticText disabled {86, 36, 102, 140} "";           // 7 labels
    staticText disabled {126, 36, 142, 140} "";          // 8
    staticText disabled {166, 36, 182, 140} "";          // 9
    control {82, 146, 106, 316} 20110;                   // 10 contrast
    control {122, 146, 146, 316} 20111;                  // 11 sharpness
    control {162, 146, 186, 316} 20112;                  // 12 colour depth
    staticText disabled {86, 326, 102, 428} "";          // 13 value names
    staticText disabled {126, 326, 142, 428} "";         // 14
    staticText disabled {166, 326, 182, 428} "";         // 15
    button {14, 16, 34, 136} "Add Set\xC9";              // 16
    control {46, 16, 256, 444} 20117;                    // 17 the sets' tabs
    userItem disabled {64, 17, 255, 443};                // 18 the tab's pane
}
// The sliders run over the stored values 1 to 5 (the camera's -1 to 3; a new
// set starts at 2, the camera's 0).
resource 'CNTL' (20110, "Contrast") {
    bounds 82, 146, 106, 316;
    kind slider;
    value 2;
    minimum 1;
    maximum 5;
}
resource 'CNTL' (20111, "Sharpness") {
    bounds 122, 146, 146, 316;
    kind slider;
    value 2;
    minimum 1;
    maximum 5;
}
resource 'CNTL' (20112, "Colour depth") {
    bounds 162, 146, 186, 316;
    kind slider;
    value 2;
    minimum 1;
    maximum 5;
}
resource 'CNTL' (20117, "Sets") {
    bounds 46, 16, 256, 444;
    kind tabsSmall;
}
// Labels of the three parameters.
resource 'STR#' (25104, "Parameter labels") {
    "Contrast:";
    "Sharpness:";
    "Colour depth:";
}
// The hint line: item 1 for no item of its own, then per item.
resource 'STR#' (25105, "Parameter hints") {
    "Point at a control to see what it does.";
    "Closes the window. Sets that are not registered are not kept in the camera.";
    "Deletes the set shown from the camera.";
    "Registers the set shown in the camera.";
    "Saves the values of the set shown to a parameter file.";
    "Loads the values of the set shown from a parameter file.";
    "Contrast: the difference between light and dark areas.";
    "Sharpness: how strongly edges are enhanced.";
    "Colour depth: how strong the colours are.";
    "Adds a parameter set that the camera does not hold yet.";
}
// Value names beside the sliders, by stored value (1 to 5).
resource 'STR#' (25106, "Contrast values") {
    "Lowest"; "Low"; "Normal"; "High"; "Highest";
}
resource 'STR#' (25107, "Sharpness values") {
    "Lowest"; "Low"; "Normal"; "High"; "Highest";
}
resource 'STR#' (25108, "Colour depth values") {
    "Lightest"; "Light"; "Normal"; "Deep"; "Deepest";
}
// Creator and file type of parameter files.
resource 'CRTR' (17101, "Parameter file creator") { 'VrCL' }
resource 'CRTR' (17102, "Parameter file type") { 'VrDP' }
