#pragma once

#include <QPushButton>

namespace controls {

// A command button whose caption wraps onto several lines when it does not fit
// on one, as the windows' buttons do; text() stays the caption as given.
class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace controls
