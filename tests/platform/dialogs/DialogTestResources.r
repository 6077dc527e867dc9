// Templates of the Dialog Manager's tests.

resource 'DLOG' (128) {
    bounds {100, 100, 260, 420};
    procID movableDBoxProc;
    items 128;
    title "Owner";
}
resource 'DITL' (128) {
    button {124, 230, 144, 300} "OK";                  // 1
    button {124, 140, 144, 210} "Cancel";              // 2
    staticText disabled {10, 20, 30, 300} "Name for ^0:";  // 3
    editText {36, 20, 52, 300} "Bob";                  // 4
    checkBox {64, 20, 82, 200} "Keep";                 // 5
    editText disabled {90, 20, 106, 300} "fixed";      // 6
    button disabled {124, 20, 144, 100} "Later";       // 7
}

// An item list that names a missing control.
resource 'DLOG' (129) { bounds {100, 100, 200, 300}; items 129; }
resource 'DITL' (129) { control {10, 10, 30, 100} 999; }

// A dialog whose item list is missing.
resource 'DLOG' (130) { bounds {100, 100, 200, 300}; items 4242; }

resource 'ALRT' (200) { bounds {0, 0, 120, 360}; items 200; }
resource 'ALRT' (201) { bounds {0, 0, 120, 360}; items 200; defaultButton 2; beeps 0; }
resource 'DITL' (200) {
    button {84, 270, 104, 340} "OK";
    button {84, 180, 104, 250} "Cancel";
    staticText disabled {10, 70, 70, 340} "^0 (^1)";
}
