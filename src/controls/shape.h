#pragma once

#include "controls/outline.h"

namespace controls {

// An outline shape (circle or rectangle) drawn over or beneath its container's
// other controls. It takes no mouse input and is not part of a picture box's
// drawing, so a pixel read under it gives what the box drew. With the
// inverting pen each pixel under the outline shows inverted.
class Shape : public Outline
{
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    Shape(Kind kind, QWidget *parent = nullptr);

    // The shape's box in the container's pixels; a wide border is centred on
    // its edge, so half of it lies outside.
    void setBox(const QRect &box);
    QRect box() const { return m_box; }
    void setBoxTwips(double left, double top, double width, double height);
    // Moves the box's left and top edge, in twips.
    void moveTwips(double left, double top);

    void setBorderWidth(int pixels);
    int borderWidth() const { return m_borderWidth; }
    void setInverting(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateGeometryFromBox();

    Kind m_kind;
    QRect m_box;
    int m_borderWidth = 1;
    bool m_inverting = false;
};

} // namespace controls
