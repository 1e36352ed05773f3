#pragma once

#include <QScrollBar>

namespace controls {

// A scroll bar with the two notifications of the windows: Change after a move
// (arrows, track, keys, a write from the program, the end of a thumb drag) and
// Scroll for each movement of the thumb while it is dragged. setValue() of the
// value already there raises nothing. Both carry the new value, so that
// whoever keeps the value need not read it back.
class ScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

Q_SIGNALS:
    void changed(int value);
    void scrolled(int value);

private:
    int m_valueAtPress = 0;
    bool m_movedWhileDown = false;
};

} // namespace controls
