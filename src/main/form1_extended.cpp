// The extended view: the check box that opens it, the panel it adds under
// the window's own controls, which stay where they are, and the units the
// panel shows, each placed at its place in the tools row.
#include "main/form1.h"

#include "main/colormodel.h"

#include "extended/colormanagementtool.h"
#include "main/palettetablehost.h"
#include "main/windowbushost.h"

#include "contrasttable/contrasttabletool.h"
#include "extended/copyformattool.h"
#include "extended/csscolortool.h"
#include "extended/extendedview.h"
#include "extended/namereadout.h"
#include "extended/sampletool.h"
#include "extended/swaptool.h"
#include "history/historytool.h"
#include "recent/recentrow.h"
#include "recent/recenttool.h"
#include "palette/exchangetools.h"
#include "palette/palettetools.h"
#include "image/form3.h"
#include "screenpicker/screenpicker.h"
#include "screenpicker/screenpicktool.h"
#include "controls/button.h"
#include "controls/colors.h"
#include "controls/frame.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"
#include "controls/textbox.h"
#include "controls/twips.h"

#include <QCheckBox>
#include <QComboBox>

namespace mainwindow {

void Form1::buildExtendedView()
{
    CKExtended = new QCheckBox(QStringLiteral("拡張表示"), this);
    CKExtended->setObjectName(QStringLiteral("CKExtended"));
    CKExtended->setAccessibleName(CKExtended->text());
    controls::placeTwips(CKExtended, 6480, 3480, 1695, 255);
    controls::setBackColor(CKExtended, controls::kLightGrey);

    m_extended = new extended::ExtendedView(*m_model, this);
    m_extended->setObjectName(QStringLiteral("ExtendedView"));
    m_extended->hide();
    connect(m_model, &ColorModel::changed, m_extended, &extended::ExtendedView::refresh);
    buildTools();
}

void Form1::extendedViewStartUp()
{
    // The window's own size, taken before the panel adds to it.
    m_partsSize = size();
    // The pair as start-up leaves it is where undo stops.
    m_history->start();
    m_recent->startUp();
    if (desktop::extendedViewShown()) {
        CKExtended->setChecked(true);
        showExtendedView(true);
    }
    // The view follows the box however it is ticked: a click, the keyboard,
    // or a screen reader's action, which toggles it without a click. Only
    // the user's changes are stored, not the one read here.
    connect(CKExtended, &QCheckBox::toggled, this, &Form1::CKExtended_Click);
}

void Form1::CKExtended_Click()
{
    const bool on = CKExtended->isChecked();
    showExtendedView(on);
    if (!desktop::setExtendedViewShown(on))
        desktop::msgBox(QStringLiteral("拡張表示の設定を保存できませんでした。\n\n%1\n\n%2"
                                       "次に起動したときは、前の設定で開きます。")
                            .arg(desktop::settingsFile(), desktop::settingsErrorParagraph()),
                        desktop::kMbWarning);
}

void Form1::showExtendedView(bool on)
{
    const int panelHeight = controls::twipsToPixels(extended::ExtendedView::kHeightTwips);
    if (on) {
        // The window grows downward only: its own controls keep their pixels.
        m_extended->setGeometry(0, m_partsSize.height(), m_partsSize.width(), panelHeight);
        setFixedSize(m_partsSize.width(), m_partsSize.height() + panelHeight);
        m_extended->show();
        // Grown downward, it may pass the screen's bottom: up just enough.
        keepInWorkArea();
    } else {
        m_extended->hide();
        setFixedSize(m_partsSize);
    }
    // The slot number's box is never meant to be seen: once the panel covers
    // its place inside the window, neither Tab nor a screen reader finds it.
    Text3->setVisible(!on);
}

void Form1::buildTools()
{
    using Place = extended::ExtendedView::Place;

    m_screenPick = new screenpicker::ScreenPickTool(*m_model, this, this);
    m_extended->place(m_screenPick->button(), Place::UpperFirst);

    m_copyFormat = new extended::CopyFormatTool(*m_model, this);
    m_extended->place(m_copyFormat->caption(), Place::UpperCaption);
    m_extended->place(m_copyFormat->choice(), Place::UpperWide);
    m_extended->place(m_copyFormat->cssButton(), Place::UpperLast);

    // A palette file dropped anywhere on the palette's frame is imported.
    m_paletteExchange = new palette::ExchangeTools(*m_palette, Frame2, this);
    m_extended->place(m_paletteExchange->exportButton(), Place::LowerFirst);
    m_extended->place(m_paletteExchange->importButton(), Place::LowerSecond);

    // Which palette the slots show; the palette starts up through it.
    m_paletteTools = new palette::PaletteTools(*m_palette, this, this);
    m_extended->place(m_paletteTools->caption(), Place::ListCaption);
    m_extended->place(m_paletteTools->choice(), Place::ListChoice);
    m_extended->place(m_paletteTools->newButton(), Place::ListFirst);
    m_extended->place(m_paletteTools->renameButton(), Place::ListSecond);
    m_extended->place(m_paletteTools->deleteButton(), Place::ListLast);

    m_cssColor = new extended::CssColorTool(*m_model, this);
    connect(m_model, &ColorModel::changed, m_cssColor, &extended::CssColorTool::colorsChanged);
    m_extended->place(m_cssColor->caption(), Place::ThirdCaption);
    m_extended->place(m_cssColor->field(), Place::ThirdWide);
    m_extended->place(m_cssColor->applyButton(), Place::ThirdLast);
    m_extended->place(m_cssColor->readOut(), Place::FourthWide);

    // The choice holds with the panel closed too: a tagged picture is shown
    // converted either way unless the user turned it off.
    m_colorManagement = new extended::ColorManagementTool(this);
    m_extended->place(m_colorManagement->choice(), Place::FifthCheck);
    m_extended->place(m_colorManagement->readOut(), Place::FifthWide);
    connect(m_colorManagement, &extended::ColorManagementTool::convertsChanged, this,
            &Form1::applyColorChoice);
    screenpicker::ScreenPicker &picker = m_screenPick->picker();
    picker.setConvertColours(m_colorManagement->converts());
    connect(&picker, &screenpicker::ScreenPicker::picked, this, [this, &picker] {
        // A display profile that cannot be used is told here only: the pick
        // goes on as if there were none.
        if (!picker.lastProfileProblem().isEmpty())
            m_colorManagement->showScreenProfileUnusable(picker.lastProfileProblem());
        else if (picker.lastProfile().isEmpty())
            m_colorManagement->showUnconverted();
        else
            m_colorManagement->showConverted(extended::ColorManagementTool::Origin::Screen,
                                             picker.lastProfile(), picker.lastOriginal());
    });

    // Like the colour choice, it holds with the panel closed.
    m_sample = new extended::SampleTool(this);
    m_extended->place(m_sample->sizeChoice(), Place::UpperRight);
    m_extended->place(m_sample->methodChoice(), Place::LowerRight);
    connect(m_sample, &extended::SampleTool::samplingChanged, this, &Form1::applySampling);
    applySampling();

    // Steps are recorded whether the panel is shown or not.
    m_history = new history::HistoryTool(*m_model, this);
    connect(m_model, &ColorModel::changed, m_history, &history::HistoryTool::pairChanged);
    m_extended->place(m_history->undoButton(), Place::BottomFirst);
    m_extended->place(m_history->redoButton(), Place::BottomSecond);
    // The palette's edits are steps too, each restored and saved as an add
    // saves, in the palette it was made in (the switches between palettes
    // are steps of their own, so that palette is the one shown again).
    connect(m_palette, &palette::Palette::slotsEdited, this,
            [this](const palette::Slots &before, const palette::Slots &after) {
                m_history->recordEdit([palette = m_palette, made = m_paletteTools->current(), before,
                                       after](bool back) {
                    if (*made != palette->paletteName()) {
                        desktop::msgBox(made->isEmpty()
                                            ? QStringLiteral("このパレットは削除したので、変更を戻せません。")
                                            : QStringLiteral("パレット「%1」の変更は、そのパレットを表示しているときだけ戻せます。")
                                                  .arg(*made),
                                        desktop::kMbWarning);
                        return;
                    }
                    palette->restoreSlots(back ? before : after);
                });
            });
    connect(m_paletteTools, &palette::PaletteTools::switched, this,
            [this](const palette::PaletteTools::Identity &from, const palette::PaletteTools::Identity &to) {
                m_history->recordEdit([tools = m_paletteTools, from, to](bool back) {
                    tools->restore(back ? from : to);
                });
            });

    m_swap = new extended::SwapTool(*m_model, this);
    m_extended->place(m_swap->button(), Place::ContrastSwap);

    m_tableHost = std::make_unique<PaletteTableHost>(*m_palette, *m_model);
    m_contrastTable = new contrasttable::ContrastTableTool(*m_tableHost, this);
    connect(m_palette, &palette::Palette::slotChanged, m_contrastTable,
            &contrasttable::ContrastTableTool::paletteChanged);
    m_extended->place(m_contrastTable->button(), Place::LowerThird);

    m_recent = new recent::RecentTool(*m_model, this);
    connect(m_history, &history::HistoryTool::stepRecorded, m_recent, &recent::RecentTool::stepRecorded);
    m_extended->place(m_recent->row(), Place::RecentRow);

    m_cssName = new extended::NameReadOut(*m_model, this);
    connect(m_model, &ColorModel::changed, m_cssName, &extended::NameReadOut::refresh);
    m_cssName->refresh();
    m_extended->place(m_cssName, Place::NameLine);

    m_busHost = std::make_unique<WindowBusHost>(*m_model, *this, m_screenPick->picker());
}

desktop::WindowServiceHost &Form1::busHost() { return *m_busHost; }

void Form1::applyColorChoice(bool on)
{
    m_screenPick->picker().setConvertColours(on);
    if (m_imageWindow)
        m_imageWindow->setConvertColours(on);
}

void Form1::applySampling()
{
    const core::Sampling sampling = m_sample->sampling();
    m_screenPick->picker().setSampling(sampling);
    if (m_imageWindow)
        m_imageWindow->setSampling(sampling);
}

} // namespace mainwindow
