#pragma once

#include <QRadioButton>

namespace controls {

// An option button whose MouseUp is raised for the release of any mouse button
// that was pressed on it, wherever the pointer then is, after the button has
// updated its selection. Only the left button selects.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

Q_SIGNALS:
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Qt::MouseButtons m_pressed;
};

} // namespace controls
