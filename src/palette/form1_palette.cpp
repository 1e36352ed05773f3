// What the user palette brings to the main window: its 40 slots with their
// selection frames, applying and adding colours, and the palette file.
#include "main/form1.h"

#include "palettefile.h"

#include "toolkit/button.h"
#include "toolkit/messageboxes.h"
#include "toolkit/paths.h"
#include "toolkit/picturebox.h"
#include "toolkit/shape.h"
#include "toolkit/textbox.h"

#include <QDir>

namespace {

constexpr core::ColorValue kSelectedFrame = 0; // black
const QString kFileName = QStringLiteral("colplt.qcp");

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

// An item as the user would recognise it in the file: its first line, kept short.
QString shownItem(const QByteArray &text)
{
    const QString item = QString::fromUtf8(text);
    qsizetype end = 0;
    while (end < item.size() && end < 24 && item[end].category() != QChar::Other_Control)
        ++end;
    return end < item.size() ? item.left(end) + QStringLiteral("…") : item;
}

// One message for everything wrong with the file read at start-up.
QString loadProblem(const palette::PaletteStore &store, const palette::FileReading &file)
{
    const QString path = store.readFrom();
    if (file.status == palette::FileReading::Status::Refused)
        return QStringLiteral("パレットファイル %1 は読み込みませんでした。\n\n%2\n\n"
                              "スロットは E0E0E0 にしました。「追加」した色はスロットに入りますが、"
                              "このファイルには保存しません。")
            .arg(shownPath(path), file.error);
    QString what;
    if (file.status == palette::FileReading::Status::Unreadable) {
        what = QStringLiteral("ファイルを読み込めません（%1）。").arg(file.error);
    } else {
        const palette::Reading &r = file.reading;
        const int item = r.firstFault + 1;
        switch (r.fault) {
        case palette::Fault::Missing:
            what = r.items == 0 ? QStringLiteral("ファイルが空です。")
                                : QStringLiteral("項目が %1 個しかありません（%2 個必要です）。")
                                      .arg(r.items)
                                      .arg(palette::kSlots);
            break;
        case palette::Fault::OutOfRange:
            what = QStringLiteral("%1 番目の項目「%2」は 32 ビット整数の範囲を超えています。")
                       .arg(item)
                       .arg(shownItem(r.faultText));
            break;
        case palette::Fault::NotANumber:
        case palette::Fault::None:
            what = r.faultText.isEmpty()
                       ? QStringLiteral("%1 番目の項目が空です。").arg(item)
                       : QStringLiteral("%1 番目の項目「%2」は整数ではありません。")
                             .arg(item)
                             .arg(shownItem(r.faultText));
            break;
        }
        if (r.fault != palette::Fault::Missing && r.faultyItems > 1)
            what += QStringLiteral("ほかにも %1 個の項目が読めません。").arg(r.faultyItems - 1);
    }
    const QString kept =
        store.keepOldAs().isEmpty()
            ? QStringLiteral("このファイルは変更しません。「追加」した色は %1 に保存します。")
                  .arg(shownPath(store.path()))
            : QStringLiteral("元のファイルは、次に「追加」したときに %1 という名前で残します。")
                  .arg(shownPath(store.keepOldAs()));
    return QStringLiteral("パレットファイルの内容を読めませんでした。\n\n%1\n\n%2\n\n"
                          "読めなかった項目のスロットは E0E0E0 にしました。%3")
        .arg(shownPath(path), what, kept);
}

} // namespace

void Form1::connectPalette()
{
    for (int i = 0; i < palette::kSlots; ++i) {
        connect(ColPlt[i], &toolkit::PictureBox::clicked, this, [this, i] { ColPlt_Click(i); });
        connect(ColPlt[i], &toolkit::PictureBox::doubleClicked, this,
                [this, i] { ColPlt_DblClick(i); });
    }
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Text3, &toolkit::TextBox::changed, this, &Form1::Text3_Change);
}

void Form1::paletteStartUp()
{
    LoadPalette();
    for (toolkit::Shape *frame : ColPlt_B)
        frame->setBorderColor(palette::kSlotGrey);
    PltNo = 0;
    Text3->setText(QStringLiteral("0"));
}

void Form1::LoadPalette()
{
    // Chosen once: reads and saves go to the same file for the whole run. A
    // per-user palette not made yet starts from the program folder's.
    m_paletteFile = QDir(toolkit::dataFolder()).filePath(kFileName);
    const palette::FileReading file = m_paletteStore.load(
        m_paletteFile, QDir(toolkit::programFolder()).filePath(kFileName));
    for (int i = 0; i < palette::kSlots; ++i)
        setSlotValue(i, file.reading.values[size_t(i)]);
    if (file.malformed() || file.status == palette::FileReading::Status::Refused)
        toolkit::msgBox(loadProblem(m_paletteStore, file), toolkit::kMbWarning);
}

void Form1::SavePalette()
{
    QString error;
    QString keptAs;
    palette::Values values = m_slotValues;
    const palette::PaletteStore::Save saved = m_paletteStore.save(values, &error, &keptAs);
    // Another instance's adds, saved meanwhile, show here too.
    for (int i = 0; i < palette::kSlots; ++i) {
        if (values[size_t(i)] != m_slotValues[size_t(i)])
            setSlotValue(i, values[size_t(i)]);
    }
    if (saved == palette::PaletteStore::Save::Failed) {
        toolkit::msgBox(QStringLiteral("パレットを保存できませんでした。\n\n%1\n\n理由: %2\n\n"
                                       "色はスロットに入っています。"
                                       "次に「追加」したときにもう一度保存します。")
                            .arg(shownPath(m_paletteFile), error),
                        toolkit::kMbWarning);
    }
}

void Form1::setSlotValue(int index, core::ColorValue value)
{
    m_slotValues[size_t(index)] = value;
    // A value outside the colour values shows the colour of its low 24 bits.
    ColPlt[index]->setBackColor(value & 0xFFFFFF);
}

void Form1::ColPlt_Click(int index)
{
    PltNo = index;
    Text3->setText(QString::number(PltNo));
}

void Form1::ColPlt_DblClick(int index)
{
    // The click of the first press has already selected the slot.
    Colo = ColPlt[index]->point(0, 0);
    codeFromColo();
}

void Form1::Command7_Click() { addToPalette(Pic1); }

void Form1::Command8_Click() { addToPalette(Pic2); }

void Form1::addToPalette(const toolkit::PictureBox *swatch)
{
    setSlotValue(PltNo, swatch->backColor());
    m_paletteStore.changed(PltNo);
    SavePalette();
}

void Form1::Text3_Change()
{
    // The frames follow PltNo, not the box's text.
    for (toolkit::Shape *frame : ColPlt_B)
        frame->setBorderColor(palette::kSlotGrey);
    ColPlt_B[PltNo]->setBorderColor(kSelectedFrame);
}
