#pragma once

#include <QRect>

#include <cmath>

class QWidget;

namespace controls {

// Places and sizes of the main window are in twips; Qt works in logical pixels
// and its device pixel ratio takes care of high-density screens.
inline constexpr int kTwipsPerPixel = 15;

// The nearest whole number, an exact half to the even neighbour.
inline long roundHalfEven(double v) { return std::lrint(v); }

inline int twipsToPixels(double twips) { return int(roundHalfEven(twips / kTwipsPerPixel)); }

// A rectangle given in twips, converted edge by edge so that neighbouring
// controls that touch in twips touch in pixels too.
QRect twipsRect(double left, double top, double width, double height);

// Places a control within its container's client area (twips).
void placeTwips(QWidget *w, double left, double top, double width, double height);

// The screen's twips per logical pixel, horizontal and vertical.
int twipsPerPixelX();
int twipsPerPixelY();

} // namespace controls
