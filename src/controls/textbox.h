#pragma once

#include "controls/colors.h"

#include <QLineEdit>

namespace controls {

// A text box whose Change is raised at once, nested, and only on a real change,
// with the new text, so that whoever keeps the text need not read it back.
// Writes go through setText(): writing the text already there leaves the box
// untouched, caret and selection included, and raises nothing.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    void setText(const QString &text);

    // Locked: the user can click and select but not change the text.
    void setLocked(bool locked) { setReadOnly(locked); }

    // Typed or pasted text that is not made of the digits 0-9 is refused.
    void setDigitsOnly(bool on);
    bool digitsOnly() const { return m_digitsOnly; }

    bool setBackColor(ColorValue value);
    bool setForeColor(ColorValue value);

Q_SIGNALS:
    void changed(const QString &text);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_digitsOnly = false;
    bool m_pressedInside = false;
};

} // namespace controls
