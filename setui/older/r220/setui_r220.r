// setui_r220's own resources: its messages and its alert views. The main
// window's layout comes with the window's class. Compiled into
// setui_r220.bundle/Resources/setui_r220.rsrc.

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
    "The owner's name is too long.";
    "The parameter set could not be registered.";
    "The tone curve could not be read.";
    "The white balance could not be read.";
    "The colour matrix could not be read.";
    "The JPEG quality could not be read.";
    "The camera holds values this program does not know; they are shown with their defaults.";
    "The file could not be opened.";
}

// The alert views: 130 two texts with OK and Cancel, 131 one text with OK,
// 132 a question with Save (900), Cancel (901) and Don't Save ('B_no'), 133
// the white-balance confirmation. Each is a dialog box whose panes are read
// as the framework's stream records (docs/platform-powerplant-controls.md);
// its alerts are shown when created.
resource 'PPob' (130, "Confirmation with two texts") {
    word 2;
    // the dialog box: 380 x 140, movable modal, shown when created
    ostype 'objd'; long 43; ostype 'dlog';
        long 0; word 5; long 0x1D1; word 120, 140, 260, 520; word 0, 0, 0, 0; long 0; pstring "";
        ostype 'BtOK'; ostype 'BtCn';
    ostype 'begs';
    // static text 'Msg1'
    ostype 'objd'; long 51; ostype 'stxt';
        ostype 'Msg1'; word 340, 40; byte 1, 1, 0, 0, 0, 0; long 20, 15, 0;
        long 0; long 0, 0, 0;
        word 288, 0; pstring "";
    // static text 'Msg2'
    ostype 'objd'; long 51; ostype 'stxt';
        ostype 'Msg2'; word 340, 40; byte 1, 1, 0, 0, 0, 0; long 20, 60, 0;
        long 0; long 0, 0, 0;
        word 288, 0; pstring "";
    // button 'BtCn' (Cancel)
    ostype 'objd'; long 58; ostype 'pbut';
        ostype 'BtCn'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 200, 108, 0;
        long 901; long 0, 0, 0;
        word 368, 0; pstring "Cancel"; byte 0;
    // button 'BtOK' (OK)
    ostype 'objd'; long 54; ostype 'pbut';
        ostype 'BtOK'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 290, 108, 0;
        long 900; long 0, 0, 0;
        word 368, 0; pstring "OK"; byte 1;
    ostype 'ends';
    ostype 'end.';
}

resource 'PPob' (131, "Message") {
    word 2;
    // the dialog box: 360 x 120, movable modal, shown when created
    ostype 'objd'; long 43; ostype 'dlog';
        long 0; word 5; long 0x1D1; word 120, 140, 240, 500; word 0, 0, 0, 0; long 0; pstring "";
        ostype 'BtOK'; ostype 'BtOK';
    ostype 'begs';
    // static text 'Msg1'
    ostype 'objd'; long 51; ostype 'stxt';
        ostype 'Msg1'; word 320, 60; byte 1, 1, 0, 0, 0, 0; long 20, 15, 0;
        long 0; long 0, 0, 0;
        word 288, 0; pstring "";
    // button 'BtOK' (OK)
    ostype 'objd'; long 54; ostype 'pbut';
        ostype 'BtOK'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 270, 88, 0;
        long 900; long 0, 0, 0;
        word 368, 0; pstring "OK"; byte 1;
    ostype 'ends';
    ostype 'end.';
}

resource 'PPob' (132, "Question") {
    word 2;
    // the dialog box: 380 x 120, movable modal, shown when created
    ostype 'objd'; long 43; ostype 'dlog';
        long 0; word 5; long 0x1D1; word 120, 140, 240, 520; word 0, 0, 0, 0; long 0; pstring "";
        ostype 'BtOK'; ostype 'BtCn';
    ostype 'begs';
    // static text 'Msg1'
    ostype 'objd'; long 51; ostype 'stxt';
        ostype 'Msg1'; word 340, 60; byte 1, 1, 0, 0, 0, 0; long 20, 15, 0;
        long 0; long 0, 0, 0;
        word 288, 0; pstring "";
    // button 'B_no' (Don't Save)
    ostype 'objd'; long 62; ostype 'pbut';
        ostype 'B_no'; word 80, 20; byte 1, 1, 0, 0, 0, 0; long 20, 88, 0;
        ostype 'B_no'; long 0, 0, 0;
        word 368, 0; pstring "Don't Save"; byte 0;
    // button 'BtCn' (Cancel)
    ostype 'objd'; long 58; ostype 'pbut';
        ostype 'BtCn'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 200, 88, 0;
        long 901; long 0, 0, 0;
        word 368, 0; pstring "Cancel"; byte 0;
    // button 'BtOK' (Save)
    ostype 'objd'; long 56; ostype 'pbut';
        ostype 'BtOK'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 290, 88, 0;
        long 900; long 0, 0, 0;
        word 368, 0; pstring "Save"; byte 1;
    ostype 'ends';
    ostype 'end.';
}

resource 'PPob' (133, "White-balance confirmation") {
    word 2;
    // the dialog box: 380 x 120, movable modal, shown when created
    ostype 'objd'; long 43; ostype 'dlog';
        long 0; word 5; long 0x1D1; word 120, 140, 240, 520; word 0, 0, 0, 0; long 0; pstring "";
        ostype 'BtOK'; ostype 'BtCn';
    ostype 'begs';
    // static text 'Msg1'
    ostype 'objd'; long 51; ostype 'stxt';
        ostype 'Msg1'; word 340, 60; byte 1, 1, 0, 0, 0, 0; long 20, 15, 0;
        long 0; long 0, 0, 0;
        word 288, 0; pstring "";
    // button 'BtCn' (Cancel)
    ostype 'objd'; long 58; ostype 'pbut';
        ostype 'BtCn'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 200, 88, 0;
        long 901; long 0, 0, 0;
        word 368, 0; pstring "Cancel"; byte 0;
    // button 'BtOK' (OK)
    ostype 'objd'; long 54; ostype 'pbut';
        ostype 'BtOK'; word 70, 20; byte 1, 1, 0, 0, 0, 0; long 290, 88, 0;
        long 900; long 0, 0, 0;
        word 368, 0; pstring "OK"; byte 1;
    ostype 'ends';
    ostype 'end.';
}

