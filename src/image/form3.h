#pragma once

#include "core/areasample.h"
#include "core/colorvalue.h"
#include "core/widecolor.h"
#include "desktop/filedialog.h"
#include "image/imagepickhost.h"
#include "controls/form.h"
#include "pictures/pictureconversion.h"

class QWidget;

namespace controls {
class Button;
class PictureBox;
class ScrollBar;
} // namespace controls
namespace pictures {
struct PictureFile;
} // namespace pictures

namespace image {

// The image window "ビットマップ画像": one image from a file or the clipboard in
// a grey viewport with two scroll bars. Presses and drags on the image pick
// its colours into the main window's editing target. The window is created
// once and only ever hidden, so it keeps its image and scroll position.
// Places and sizes of its contents are in pixels.
class Form3 : public controls::Form
{
    Q_OBJECT
public:
    // host receives the picks; main owns the window as its child.
    Form3(QWidget *main, image::ImagePickHost &host);
    ~Form3() override;

    // --- Controls ----------------------------------------------------------
    controls::PictureBox *PicA = nullptr;  // the viewport, 2-px sunken border
    controls::PictureBox *PicBm = nullptr; // the image box, one unit per pixel
    controls::ScrollBar *VS = nullptr;
    controls::ScrollBar *HS = nullptr;
    controls::Button *Command2 = nullptr; // "画像を開く"
    controls::Button *Command3 = nullptr; // "貼り付け"
    controls::Button *Command1 = nullptr; // "閉じる"
    desktop::FileDialog CD;

    // --- State ---------------------------------------------------------------
    int ImgDD = 0; // 1 from a press on the image until a release on it

    // Puts the image box back at 2, 2 in the viewport and fits the bars to it.
    void PicSize();

    // Opens a picture file as "画像を開く" does after its dialog; a file that
    // does not load is told in a message naming it, and the image stays.
    bool openPicture(const QString &path);

    // The image box's place within the viewport's interior, in pixels.
    QPoint imagePlace() const;
    // Where the colours of the picture shown come from.
    const pictures::PictureColours &pictureColours() const { return m_colours; }
    // Whether pictures are converted from their profiles to sRGB as they load
    // (on unless the user turns it off). A change loads the picture shown
    // again the other way, when it carries a profile.
    void setConvertColours(bool on);
    bool convertsColours() const { return m_convert; }
    // How a pick reads the picture: the pixel under the pointer (the plain
    // pick), or the mean or median of a square around it.
    void setSampling(core::Sampling sampling) { m_sampling = sampling; }
    core::Sampling sampling() const { return m_sampling; }

    // --- Handlers ------------------------------------------------------------
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void HS_Change();
    void VS_Change();
    void PicBm_Resize();
    void PicBm_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void PicBm_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
    void PicBm_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

Q_SIGNALS:
    // A press on the image has picked a colour (pictureColours() says where
    // its colours come from).
    void picked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The open dialog's filter: the design's entry first, then one for each
    // format the program reads, then all of them.
    static QString openFilter();
    void buildControls();
    void Form_Load();
    // Shows a decoded picture; false, with file telling why, when it cannot
    // be shown.
    bool showPicture(pictures::PictureFile &&file);
    // The pick at (x, y) in the image box's units; a press sets ImgDD, a
    // movement the main window's DD.
    void pick(double x, double y, bool moving);
    void placeImage(int left, int top);

    pictures::Colours colourChoice() const;
    void reloadPicture();

    image::ImagePickHost &m_host;
    pictures::PictureColours m_colours;
    bool m_convert = true;
    core::Sampling m_sampling;
    // The colour of the image box at (x, y) as the sampling reads it.
    core::ColorValue sampledPoint(double x, double y) const;
    // The colour the pick at (x, y) had before it was fitted into `code`,
    // the picked sRGB colour: from the picture as stored, through its
    // profile unclipped, over the same square and by the same method. None
    // for a picture shown as stored, off the picture, or where a pixel of
    // the square is not opaque.
    std::optional<core::WideColor> sampledOriginal(double x, double y, core::ColorValue code) const;
    // Where the picture shown came from, to load it again: a file, or the
    // bytes of a pasted one.
    QString m_sourcePath;
    QByteArray m_sourceBytes;
    QWidget *m_interior = nullptr; // clips the image box to the viewport's interior
};

} // namespace image
