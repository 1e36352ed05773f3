// Opening the product information window from the main window.
#include "main/form1.h"

void Form1::connectProductInfo() {}
