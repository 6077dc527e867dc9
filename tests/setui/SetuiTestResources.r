// The main windows of the plug-in tests: a fixture dialog box of class
// 'HoDl' as PPob 500 (setui_w12, setui_r230, setui_r250, setui_r220) and
// PPob 1000 (setui_r210). The plug-ins' own resource files hold no main
// window; the tests open this file below them in the resource chain.
resource 'PPob' (500, "Main window fixture") {
    object 'HoDl' {
        window 0 proc movableDBoxProc bounds {80, 80, 280, 480} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox;
    }
}
resource 'PPob' (1000, "Main window fixture") {
    object 'HoDl' {
        window 0 proc movableDBoxProc bounds {80, 80, 280, 480} title "Camera Settings"
               attributes titleBar, enabled, targetable;
        dialogBox;
    }
}
