#pragma once

#include "controls/colors.h"

#include <QLabel>

namespace controls {

// A label with the windows' colour properties: back colour (or transparent)
// and fore colour as colour values, and an optional fixed single border.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &caption, QWidget *parent = nullptr);

    bool setBackColor(ColorValue value);
    bool setForeColor(ColorValue value);
    ColorValue backColor() const { return m_backColor; }
    ColorValue foreColor() const;
    // The fore colour a label shows until one is set: the toolkit's text colour.
    static ColorValue defaultForeColor();
    void setTransparent(bool on);
    void setFixedSingleBorder(bool on);

private:
    ColorValue m_backColor = kSysButtonFace;
};

} // namespace controls
