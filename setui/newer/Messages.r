// The messages of setui_w12 and setui_r230, by the item numbers their
// windows show them with. Items no window shows are empty.
resource 'STR#' (300, "Messages") {
    "";
    "";
    "";
    "This table holds no tone curve.";
    "";
    "Personal function 25 uses this white balance. Delete it anyway? Personal function 25 is then written again.";
    "The changes in this dialog have not been written to the camera. Close it anyway?";
    "Delete the white balance \"%s\"?";
    "The camera could not be reached, or it sent a value outside its range. Check that it is connected and switched on, then try again.";
    "";
    "The date and time must lie between 2000 and 2030. The camera's clock was not set.";
    "Personal function 5: the second setting must lie less than three steps after the first.";
    "Personal function 20: enter a number from 2 to 99.";
    "Personal function 23: each time must lie between 0 and 3600 seconds.";
    "";
    "The white balance of this register has changed. Register it before choosing another?";
    "The camera's clock could not be read or lies outside 2000 to 2030; the computer's time is shown.";
    "The computer's clock lies outside 2000 to 2030; the clock starts from 2000-01-01.";
    "This file is not a file of this camera, or it is damaged.";
    "";
    "";
    "";
    "";
    "The camera holds values outside their ranges; fixed values are shown instead.";
    "The file could not be read.";
    "The file could not be saved.";
}
