#pragma once

#include "controls/colors.h"
#include "controls/twips.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace controls {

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

    // Many filled boxes in a row, as fillBox draws them, for drawings of
    // thousands of small boxes: the kept image is made ready once, each box
    // is a few stores, and the area drawn is repainted once at the end. While
    // a batch is open the box is neither resized nor drawn on otherwise.
    class BoxBatch;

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
    // takes the picture's size (plus its border) and raises resized(). A
    // picture with transparent parts is drawn over the back colour. False,
    // with the box as it was, when the memory to show the picture cannot be
    // had.
    void setAutoSize(bool on) { m_autoSize = on; }
    bool setPicture(QImage picture);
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
    // A key pressed while the box has the keyboard focus (a box given a focus
    // policy). A handler that uses the key accepts the event; one left
    // ignored goes on to the parent, as keys do.
    void keyDown(QKeyEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double unitsPerPixel() const { return m_scale == Scale::Twips ? double(kTwipsPerPixel) : 1.0; }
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

class PictureBox::BoxBatch
{
public:
    explicit BoxBatch(PictureBox &box);
    ~BoxBatch();
    BoxBatch(const BoxBatch &) = delete;
    BoxBatch &operator=(const BoxBatch &) = delete;

    // As PictureBox::fillBox, in the box's current fore colour.
    void fillBox(double x1, double y1, double x2, double y2)
    {
        const int left = std::max(edge(m_xEdges, std::min(x1, x2)), 0);
        const int right = std::min(edge(m_xEdges, std::max(x1, x2)), m_width); // exclusive
        const int top = std::max(edge(m_yEdges, std::min(y1, y2)), 0);
        const int bottom = std::min(edge(m_yEdges, std::max(y1, y2)), m_height);
        if (left >= right || top >= bottom)
            return;
        const QRgb rgb = m_box.m_foreRgb;
        for (int y = top; y < bottom; ++y) {
            QRgb *const line = m_bits + y * m_stride;
            for (int x = left; x < right; ++x)
                line[x] = rgb;
        }
        m_left = std::min(m_left, left);
        m_top = std::min(m_top, top);
        m_right = std::max(m_right, right);
        m_bottom = std::max(m_bottom, bottom);
    }

private:
    // Boxes side by side and row by row share edges with the box before.
    struct Edge
    {
        double at = std::numeric_limits<double>::quiet_NaN(); // equals nothing
        int pixel = 0;
    };
    int edge(Edge (&memo)[2], double at) const
    {
        if (memo[0].at == at)
            return memo[0].pixel;
        if (memo[1].at == at)
            return memo[1].pixel;
        memo[1] = memo[0];
        memo[0] = {at, firstCovered(at)};
        return memo[0].pixel;
    }

    // The first pixel whose centre (i + 0.5) * unit lies at or after `at`. The
    // nearest whole number to at / unit, found by a multiplication and rounded
    // by adding and taking away 1.5 * 2^52, is at most one off; exact
    // comparisons with the centres on both sides settle it. Divisions,
    // rounding calls and round trips through int would dominate small boxes.
    int firstCovered(double at) const
    {
        constexpr double kFar = 1e9; // beyond any picture, within int
        constexpr double kRound = 6755399441055744.0;
        if (!(at > -kFar))
            return -int(kFar);
        if (!(at < kFar))
            return int(kFar);
        double i = (at * m_perUnit + kRound) - kRound;
        i = (i + 0.5) * m_unit < at ? i + 1 : i;
        i = (i - 0.5) * m_unit >= at ? i - 1 : i;
        return int(i);
    }

    PictureBox &m_box;
    QRgb *m_bits = nullptr;
    qsizetype m_stride = 0; // in pixels
    int m_width = 0;
    int m_height = 0;
    double m_unit = 1;
    double m_perUnit = 1;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0; // drawn so far
    Edge m_xEdges[2];
    Edge m_yEdges[2];
};

} // namespace controls
