#pragma once

#include "controls/form.h"

namespace controls {
class Image;
class Label;
class Line;
class PictureBox;
} // namespace controls

namespace productinfo {

// The product information window: the program's name, version, notice and
// product code, its icon and the maker's logo, and two links. Each link is a
// picture on a frame that is lit while the pointer is over the link; a click
// opens the link's address. A left press on the window's own surface moves the
// window. Contents are measured in pixels.
class Seihin : public controls::Form
{
    Q_OBJECT
public:
    explicit Seihin(QWidget *parent = nullptr);
    ~Seihin() override;

    static constexpr controls::ColorValue kBackColor = 7495770;  // 90, 96, 114
    static constexpr controls::ColorValue kHighlight = 13599860; // 116, 132, 207

    // The window's back colour, which a dark frame shows.
    controls::ColorValue backColor() const;

    controls::Image *Image1 = nullptr; // the program's icon
    controls::Label *Label1 = nullptr; // name
    controls::Label *Label2 = nullptr; // version
    controls::Label *Label5 = nullptr; // notice of the year and the maker
    controls::Label *Label3 = nullptr; // product code
    controls::Line *Line2 = nullptr;   // the rule's dark upper line
    controls::Line *Line1 = nullptr;   // and its grey lower line
    controls::Label *Label12 = nullptr;
    controls::Image *Image2 = nullptr; // the maker's logo
    controls::Label *Label10 = nullptr;
    controls::PictureBox *Btn1b = nullptr; // frame of link 1
    controls::PictureBox *Btn1a = nullptr; // link 1, the maker's page
    controls::Label *Label4 = nullptr;
    controls::PictureBox *Btn2b = nullptr; // frame of link 2
    controls::PictureBox *Btn2a = nullptr; // link 2, the program's page

    // Whether (X, Y), in whole units of TargetObject, lies inside its interior.
    // Inside, the control takes the mouse capture unless something holds it,
    // so that it hears of the pointer leaving; outside, the capture is given up.
    bool HoverCheck(controls::PictureBox *TargetObject, int X, int Y);

    void Form_Load();
    void Btn1a_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, double X, double Y);
    void Btn2a_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, double X, double Y);
    void Btn1a_Click();
    void Btn2a_Click();
    void Form_Click();
    void Form_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, double X, double Y);
    void Form_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double X, double Y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void hoverLink(controls::PictureBox *link, controls::PictureBox *frame, double x, double y);
    void openLink(const char *address, controls::PictureBox *frame);
    void putOutFrames();

    bool m_pressed = false; // a left press on the surface, for its click
};

} // namespace productinfo
