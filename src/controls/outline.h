#pragma once

#include "controls/colors.h"

#include <QWidget>

namespace controls {

// What lines and shapes share: a border colour and no mouse input of their
// own (presses on them belong to their container).
class Outline : public QWidget
{
    Q_OBJECT
public:
    // False, and nothing changes, for a value that is no colour; a repaint
    // only when the colour really changes.
    bool setBorderColor(ColorValue value);
    ColorValue borderColor() const { return m_borderColor; }

protected:
    Outline(ColorValue borderColor, QWidget *parent);

private:
    ColorValue m_borderColor;
};

} // namespace controls
