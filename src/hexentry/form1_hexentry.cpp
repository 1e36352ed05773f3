// Opening the hex entry dialog from the main window.
#include "main/form1.h"

void Form1::connectHexEntry() {}
