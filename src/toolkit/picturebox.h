#pragma once

#include "colors.h"

#include <QImage>
#include <QWidget>

namespace toolkit {

// A picture box: a kept image (its persistent drawing) shown in a widget, with
// back, fore and fill colours, drawing in its own scale (twips or pixels), a
// pixel read, a picture it can size itself to, and mouse events in its scale.
// Positions are relative to the interior, inside the border.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Border { None, Fixed3D };
    enum class Scale { Twips, Pixels };

    explicit PictureBox(QWidget *parent = nullptr, Border border = Border::Fixed3D);

    Border border() const { return m_border; }
    int borderWidth() const { return m_border == Border::Fixed3D ? 2 : 0; }

    void setScale(Scale scale) { m_scale = scale; }
    Scale scale() const { return m_scale; }
    // Interior size in the box's scale.
    double scaleWidth() const;
    double scaleHeight() const;
    QSize interiorSize() const;

    ColorValue backColor() const { return m_backColor; }
    ColorValue foreColor() const { return m_foreColor; }
    ColorValue fillColor() const { return m_fillColor; }
    // Each returns false and changes nothing for a value that is no colour.
    // A new back colour clears the drawing to it.
    bool setBackColor(ColorValue value);
    bool setForeColor(ColorValue value);
    bool setFillColor(ColorValue value);

    // The whole drawing back to the picture, or to the back colour where there
    // is none; the print position goes back to 0, 0.
    void cls();

    // Fills the box between two corners (in the box's scale) in the fore colour.
    // A pixel is covered when its centre lies inside.
    void fillBox(double x1, double y1, double x2, double y2);

    // Print position, in the box's scale.
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    // Prints a line of text at the print position in the fore colour and the
    // box's font; the position moves to the start of the next line.
    void print(const QString &text);

    // The colour value of the drawing at (x, y) in the box's scale, or -1
    // outside. Shapes and child controls over the box are not part of it.
    ColorValue point(double x, double y) const;

    // The picture is the background of the drawing. With auto-size the box
    // takes the picture's size (plus its border) and raises resized().
    void setAutoSize(bool on) { m_autoSize = on; }
    void setPicture(QImage picture);
    const QImage &picture() const { return m_picture; }
    const QImage &image() const;

    void setPointer(Qt::CursorShape shape);

    // The outer size follows the interior size plus the border.
    void setInteriorSize(QSize size);

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void clicked();
    void doubleClicked();
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    double unitsPerPixel() const { return m_scale == Scale::Twips ? 15.0 : 1.0; }
    QPointF toScale(QPointF widgetPos) const;
    void resetImage(QSize size);
    void syncImageSize() const;
    void reportResize();
    void updateInterior(const QRect &imageRect);

    Border m_border;
    Scale m_scale = Scale::Twips;
    ColorValue m_backColor = kSysButtonFace;
    ColorValue m_foreColor = kSysWindowText;
    ColorValue m_fillColor = 0;
    QRgb m_backRgb = 0;
    QRgb m_foreRgb = 0;
    QImage m_picture;
    mutable QImage m_image;
    QSize m_reportedSize;
    double m_currentX = 0;
    double m_currentY = 0;
    bool m_autoSize = false;
    bool m_pressed = false;
};

} // namespace toolkit
