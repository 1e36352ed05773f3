// Colour field and hue bar: picks on the field and on the bar, the field's
// gradient.
#include "form1.h"

void Form1::connectFieldAndHueBar() {}
