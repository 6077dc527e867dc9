// The main windows of the plug-in tests: a fixture dialog box of class
// 'HoDl' as PPob 500 (setui_w12, setui_r230, setui_r250, setui_r220) and
// PPob 1000 (setui_r210). The plug-ins' own resource files hold no main
// window; the tests open this file below them in the resource chain.
resource 'PPob' (500, "Main window fixture") {
    word 2;
    ostype 'objd'; long 58; ostype 'HoDl';
        long 0; word 5; long 0x191; word 80, 80, 280, 480; word 0, 0, 0, 0; long 0; pstring "Camera Settings";
        long 0, 0;
    ostype 'end.';
}
resource 'PPob' (1000, "Main window fixture") {
    word 2;
    ostype 'objd'; long 58; ostype 'HoDl';
        long 0; word 5; long 0x191; word 80, 80, 280, 480; word 0, 0, 0, 0; long 0; pstring "Camera Settings";
        long 0, 0;
    ostype 'end.';
}
