#pragma once

#include <QImage>
#include <QWidget>

namespace controls {

// An image control: shows a picture, at its own size (the control takes the
// picture's size) or stretched to the control's size. It has no events of its
// own, and presses on it do not reach its container either.
class Image : public QWidget
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);

    void setPicture(QImage picture);
    const QImage &picture() const { return m_picture; }
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};

} // namespace controls
