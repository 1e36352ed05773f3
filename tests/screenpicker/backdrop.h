#pragma once

// Windows of known colours over every screen, under the picker's covers: each
// device pixel's colour is a function of its place on the whole screen, so a
// pick one pixel off shows.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

enum class Pattern {
    Places,  // every pixel of a different colour, from its place
    Stripes, // columns one device pixel wide, of kStripeEven and kStripeOdd
    Plain,   // one colour, kPlain
    Swatches, // columns kSwatchWidth device pixels wide, of kSwatches in turn
};

inline constexpr QRgb kStripeEven = 0xFF12C0E4;
inline constexpr QRgb kStripeOdd = 0xFFE41266;
inline constexpr QRgb kPlain = 0xFF336699;
inline constexpr std::array<QRgb, 3> kSwatches{0xFF808080, 0xFF336699, 0xFFFF0000};
inline constexpr int kSwatchWidth = 100;

// The colour of the device pixel at a place of the whole screen (root
// coordinates).
inline QRgb patternColour(Pattern pattern, QPoint at)
{
    switch (pattern) {
    case Pattern::Places:
        return qRgb(at.x() & 0xFF, at.y() & 0xFF, ((at.x() >> 8) * 16 + (at.y() >> 8)) & 0xFF);
    case Pattern::Stripes:
        return at.x() % 2 == 0 ? kStripeEven : kStripeOdd;
    case Pattern::Swatches:
        return kSwatches[size_t(at.x() / kSwatchWidth) % kSwatches.size()];
    case Pattern::Plain:
        break;
    }
    return kPlain;
}

class BackdropWindow : public QWidget
{
public:
    BackdropWindow(QScreen *screen, Pattern pattern)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(screen->geometry());
        const qreal ratio = screen->devicePixelRatio();
        m_picture = QImage((QSizeF(screen->geometry().size()) * ratio).toSize(),
                           QImage::Format_RGB32);
        setPattern(pattern, screen->geometry().topLeft());
        m_picture.setDevicePixelRatio(ratio);
    }

    void setPattern(Pattern pattern, QPoint origin)
    {
        for (int y = 0; y < m_picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
            for (int x = 0; x < m_picture.width(); ++x)
                line[x] = patternColour(pattern, origin + QPoint(x, y));
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), m_picture);
    }

private:
    QImage m_picture;
};

// One backdrop window on each screen.
struct Backdrop
{
    std::vector<std::unique_ptr<BackdropWindow>> windows;
    Pattern pattern;

    explicit Backdrop(Pattern p)
        : pattern(p)
    {
        for (QScreen *screen : QGuiApplication::screens()) {
            windows.push_back(std::make_unique<BackdropWindow>(screen, p));
            windows.back()->show();
        }
    }
    void change(Pattern p)
    {
        pattern = p;
        const auto screens = QGuiApplication::screens();
        for (size_t i = 0; i < windows.size(); ++i)
            windows[i]->setPattern(p, screens[int(i)]->geometry().topLeft());
    }
};
