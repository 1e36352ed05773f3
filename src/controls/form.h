#pragma once

#include "controls/colors.h"

#include <QWidget>

namespace controls {

// A top-level window of the program: fixed border, caption, back colour, the
// program's icon, optional title bar buttons, centred on the screen when first
// shown. Its controls are placed in twips, never by layouts.
class Form : public QWidget
{
    Q_OBJECT
public:
    struct TitleButtons
    {
        bool controlBox = true; // the close box
        bool minimize = false;
        bool maximize = false;
    };

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setTitleButtons(TitleButtons buttons);
    bool setBackColor(ColorValue value);

    // The outer size (border and caption included), as the designs give it;
    // the client area is that less a nominal fixed border and caption.
    void setOuterSizeTwips(double width, double height);
    static constexpr int kBorderPixels = 3;
    static constexpr int kCaptionPixels = 21;

    // After the window grew: it keeps its top-left unless its bottom (the
    // frame's) would pass its screen's work area; then it moves up just
    // enough, never above the work area's top.
    void keepInWorkArea();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Centres the window with its frame, as far as the frame is known; a
    // window taller or wider than the work area starts at its top left.
    void centre();
    QMargins frameMargins() const;
    // Puts the window's frame at frame, the window where that leaves it.
    void placeFrame(const QRect &frame, const QMargins &margins);
    void centreWhenFramed();

    TitleButtons m_buttons;
    bool m_shownBefore = false;
    // A window manager frames the window only once it is mapped, after the
    // first show: on X its reports of the frame centre the framed window
    // again while it stays where it was put, elsewhere the first exposure
    // does.
    bool m_centreWhenFramed = false;
    QPoint m_placedAt;
    bool m_centreWhenExposed = false;
};

} // namespace controls
