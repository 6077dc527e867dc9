// The messages of setui_w12 and setui_r230, by item (STR# 300). Item 8 is
// a format taking a white-balance entry's name (one %s).
resource 'STR#' (300, "Messages") {
    "The settings could not be read from the camera.";
    "The values in this dialog are not valid.";
    "The camera's clock could not be set.";
    "This table holds no tone curve. Open a tone-curve file to load one.";
    "The settings could not be written to the camera.";
    "Personal function 25 uses this white balance. Delete it and set personal function 25 back to its first setting?";
    "The changes have not been written to the camera. Close anyway and drop them?";
    "Delete the white balance %s from the camera?";
    "The camera could not be reached. Check that it is connected and switched on, then try again.";
    "The card has been formatted.";
    "The date and time must lie between 2000 and 2030.";
    "The two settings of personal function 5 do not go together.";
    "Personal function 20 takes a value from 2 to 99.";
    "Personal function 23 takes times from 0 to 3600 seconds.";
    "There is no card in the camera.";
    "The caption or white-balance file of this entry has not been registered. Register it in the camera now?";
    "The camera's clock could not be read; it shows the computer's time.";
    "The computer's clock lies outside 2000 to 2030; the camera's clock starts from 2000-01-01.";
    "This file is not a settings file of this camera.";
    "The tone curve could not be read.";
    "The white balance could not be read.";
    "The colour matrix could not be read.";
    "The JPEG quality could not be read.";
    "The camera holds values this program does not know; they are shown with their defaults.";
    "The file could not be opened.";
    "The file could not be saved.";
}
