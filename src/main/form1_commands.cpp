// The main window's commands: web-safe rounding, copy, keep on top, end.
#include "form1.h"

void Form1::connectCommands() {}
