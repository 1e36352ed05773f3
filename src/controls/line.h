#pragma once

#include "controls/outline.h"

namespace controls {

// A horizontal or vertical line, one pixel wide, from its first end up to (not
// including) its second. It takes no mouse input: presses on it belong to its
// container.
class Line : public Outline
{
    Q_OBJECT
public:
    explicit Line(QWidget *parent = nullptr);

    // Ends in the container's client area, in twips. A line that is neither
    // horizontal nor vertical is drawn along its first end's row.
    void setEndsTwips(double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace controls
