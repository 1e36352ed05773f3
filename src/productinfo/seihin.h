#pragma once

#include "toolkit/form.h"

namespace toolkit {
class Image;
class Label;
class Line;
class PictureBox;
} // namespace toolkit

// The product information window: the program's name, version, notice and
// product code, its icon and the maker's logo, and two links. Each link is a
// picture on a frame that is lit while the pointer is over the link; a click
// opens the link's address. A left press on the window's own surface moves the
// window. Contents are measured in pixels.
class Seihin : public toolkit::Form
{
    Q_OBJECT
public:
    explicit Seihin(QWidget *parent = nullptr);
    ~Seihin() override;

    static constexpr toolkit::ColorValue kBackColor = 7495770;  // 90, 96, 114
    static constexpr toolkit::ColorValue kHighlight = 13599860; // 116, 132, 207

    // The window's back colour, which a dark frame shows.
    toolkit::ColorValue backColor() const;

    toolkit::Image *Image1 = nullptr; // the program's icon
    toolkit::Label *Label1 = nullptr; // name
    toolkit::Label *Label2 = nullptr; // version
    toolkit::Label *Label5 = nullptr; // notice of the year and the maker
    toolkit::Label *Label3 = nullptr; // product code
    toolkit::Line *Line2 = nullptr;   // the rule's dark upper line
    toolkit::Line *Line1 = nullptr;   // and its grey lower line
    toolkit::Label *Label12 = nullptr;
    toolkit::Image *Image2 = nullptr; // the maker's logo
    toolkit::Label *Label10 = nullptr;
    toolkit::PictureBox *Btn1b = nullptr; // frame of link 1
    toolkit::PictureBox *Btn1a = nullptr; // link 1, the maker's page
    toolkit::Label *Label4 = nullptr;
    toolkit::PictureBox *Btn2b = nullptr; // frame of link 2
    toolkit::PictureBox *Btn2a = nullptr; // link 2, the program's page

    // Whether (X, Y), in whole units of TargetObject, lies inside its interior.
    // Inside, the control takes the mouse capture unless something holds it,
    // so that it hears of the pointer leaving; outside, the capture is given up.
    bool HoverCheck(toolkit::PictureBox *TargetObject, int X, int Y);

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
    void hoverLink(toolkit::PictureBox *link, toolkit::PictureBox *frame, double x, double y);
    void openLink(const char *address, toolkit::PictureBox *frame);
    void putOutFrames();

    bool m_pressed = false; // a left press on the surface, for its click
};
