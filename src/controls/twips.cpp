#include "controls/twips.h"

#include <QWidget>

namespace controls {

QRect twipsRect(double left, double top, double width, double height)
{
    const int l = twipsToPixels(left);
    const int t = twipsToPixels(top);
    const int r = twipsToPixels(left + width);
    const int b = twipsToPixels(top + height);
    return QRect(l, t, r - l, b - t);
}

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

int twipsPerPixelX() { return kTwipsPerPixel; }
int twipsPerPixelY() { return kTwipsPerPixel; }

} // namespace controls
