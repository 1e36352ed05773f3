// What the user palette brings to the main window: its slots' handlers and
// start-up steps.
#include "main/form1.h"

void Form1::connectPalette() {}

void Form1::paletteStartUp() {}
