// The user palette: its 40 slots with their selection frames, applying and
// adding colours, and the palette file.
#include "palette/palette.h"

#include "palette/namedialog.h"
#include "palette/palettefile.h"
#include "palette/paletteexchange.h"

#include "core/colorvalue.h"

#include "controls/accessible.h"
#include "controls/button.h"
#include "desktop/messageboxes.h"
#include "desktop/paths.h"
#include "controls/picturebox.h"
#include "controls/shape.h"
#include "controls/textbox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>

namespace palette {

namespace {

constexpr core::ColorValue kSelectedFrame = 0; // black
const QString kFileName = QStringLiteral("colplt.qcp");

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

QString slotCaption(int index) { return QStringLiteral("パレット %1").arg(index + 1); }

QString shownCode(core::ColorValue value) { return core::HexCode(core::SplitRgb(value & 0xFFFFFF)); }

// A name read or imported that a slot may not hold is dropped, not cut.
Names acceptable(const Names &names)
{
    Names kept = names;
    for (QString &name : kept) {
        if (!nameRefusal(name).isEmpty())
            name.clear();
    }
    return kept;
}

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
    if (file.status == FileReading::Status::Unreadable) {
        what = QStringLiteral("ファイルを読み込めません（%1）。").arg(file.error);
    } else {
        const Reading &r = file.reading;
        const int item = r.firstFault + 1;
        switch (r.fault) {
        case Fault::Missing:
            what = r.items == 0 ? QStringLiteral("ファイルが空です。")
                                : QStringLiteral("項目が %1 個しかありません（%2 個必要です）。")
                                      .arg(r.items)
                                      .arg(kSlots);
            break;
        case Fault::OutOfRange:
            what = QStringLiteral("%1 番目の項目「%2」は 32 ビット整数の範囲を超えています。")
                       .arg(item)
                       .arg(shownItem(r.faultText));
            break;
        case Fault::NotANumber:
        case Fault::None:
            what = r.faultText.isEmpty()
                       ? QStringLiteral("%1 番目の項目が空です。").arg(item)
                       : QStringLiteral("%1 番目の項目「%2」は整数ではありません。")
                             .arg(item)
                             .arg(shownItem(r.faultText));
            break;
        }
        if (r.fault != Fault::Missing && r.faultyItems > 1)
            what += QStringLiteral("ほかにも %1 個の項目が読めません。").arg(r.faultyItems - 1);
    }
    const QString kept =
        !store.keptAlreadyAs().isEmpty()
            ? QStringLiteral("元のファイルは %1 という名前ですでに残してあります。")
                  .arg(shownPath(store.keptAlreadyAs()))
        : store.keepOldAs().isEmpty()
            ? QStringLiteral("このファイルは変更しません。「追加」した色は %1 に保存します。")
                  .arg(shownPath(store.path()))
            : QStringLiteral("元のファイルは、次に「追加」したときに %1 という名前で残します。")
                  .arg(shownPath(store.keepOldAs()));
    return QStringLiteral("パレットファイルの内容を読めませんでした。\n\n%1\n\n%2\n\n"
                          "読めなかった項目のスロットは E0E0E0 にしました。%3")
        .arg(shownPath(path), what, kept);
}

} // namespace

Palette::Palette(const Controls &controls, PaletteHost &host, QObject *parent)
    : QObject(parent)
    , ColPlt(controls.slotBoxes)
    , ColPlt_B(controls.frames)
    , Command7(controls.addText)
    , Command8(controls.addBackground)
    , Text3(controls.selection)
    , m_host(host)
{
    for (int i = 0; i < kSlots; ++i) {
        // A screen reader meets the selection as the slot's own state; the
        // frames are only its drawing.
        controls::setSelectable(ColPlt[i], [this, i] { return PltNo == i; });
        controls::setAccessibleHidden(ColPlt_B[i]);
        connect(ColPlt[i], &controls::PictureBox::clicked, this, [this, i] { ColPlt_Click(i); });
        connect(ColPlt[i], &controls::PictureBox::doubleClicked, this,
                [this, i] { ColPlt_DblClick(i); });
        connect(ColPlt[i], &controls::PictureBox::keyDown, this,
                [this, i](QKeyEvent *event) { ColPlt_KeyDown(i, event); });
        // The palette is one stop of Tab, on the selected slot; the arrows
        // move within it. A click does not take the focus, as before.
        ColPlt[i]->setFocusPolicy(i == PltNo ? Qt::TabFocus : Qt::NoFocus);
        // A right-click, or the menu key on the slot that has the focus.
        ColPlt[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ColPlt[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint &pos) { showSlotMenu(i, pos); });
    }
    connect(Command7, &QPushButton::clicked, this, &Palette::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Palette::Command8_Click);
    connect(Text3, &controls::TextBox::changed, this, &Palette::Text3_Change);
}

void Palette::startUp(const QString &name, const QString &file)
{
    LoadPalette(name, file);
    for (controls::Shape *frame : ColPlt_B)
        frame->setBorderColor(kSlotGrey);
    PltNo = 0;
    Text3->setText(QStringLiteral("0"));
}

void Palette::switchTo(const QString &name, const QString &file)
{
    LoadPalette(name, file);
}

void Palette::LoadPalette(const QString &name, const QString &path)
{
    QString fallback;
    if (path.isEmpty()) {
        // Reads and saves go to the same file for as long as it is shown. A
        // per-user palette not made yet starts from the one installed with the
        // program, or else from the program folder's.
        m_paletteName = kDefaultPaletteName;
        m_paletteFile = QDir(desktop::dataFolder()).filePath(kFileName);
        const QString installed = desktop::installedDataFolder();
        const QString starting = installed.isEmpty() ? desktop::programFolder() : installed;
        fallback = QDir(starting).filePath(kFileName);
    } else {
        m_paletteName = name;
        m_paletteFile = path;
    }
    // What the stores knew was of the palette shown before.
    m_paletteStore = PaletteStore();
    m_namesStore = NamesStore();
    m_toldBackup.clear();
    m_toldNamesBackup.clear();
    const palette::FileReading file = m_paletteStore.load(m_paletteFile, fallback);
    for (int i = 0; i < palette::kSlots; ++i)
        setSlotValue(i, file.reading.values[size_t(i)]);
    if (file.malformed() || file.status == palette::FileReading::Status::Refused) {
        m_toldBackup = m_paletteStore.keepOldAs();
        desktop::msgBox(loadProblem(m_paletteStore, file), desktop::kMbWarning);
    }
    // The names beside the file the palette was read from.
    const NamesStore::Load names = m_namesStore.load(namesFileOf(m_paletteFile),
                                                     namesFileOf(m_paletteStore.readFrom()));
    for (int i = 0; i < kSlots; ++i) {
        setName(i, names.names[size_t(i)]);
        // One of another value: the palette file was changed without it.
        setOriginal(i, names.originals[size_t(i)]);
    }
    m_toldNamesBackup = m_namesStore.keepOldAs();
    if (!names.problem.isEmpty())
        desktop::msgBox(names.problem, desktop::kMbWarning);
}

void Palette::saveNames()
{
    QString error;
    QString keptAs;
    const bool saved = m_namesStore.save(m_names, &error, &keptAs, m_originals);
    // Told already at start-up when it went where that message said.
    if (!keptAs.isEmpty() && keptAs != m_toldNamesBackup)
        desktop::msgBox(QStringLiteral("名前のファイルの元の内容は読めないものだったので、"
                                       "%1 という名前で残しました。")
                            .arg(shownPath(keptAs)),
                        desktop::kMbWarning);
    if (!keptAs.isEmpty())
        m_toldNamesBackup.clear();
    if (!saved)
        desktop::msgBox(QStringLiteral("パレットの名前を保存できませんでした。\n\n%1\n\n理由: %2\n\n"
                                       "名前はスロットに付いています。"
                                       "次に名前を変えたときにもう一度保存します。")
                            .arg(shownPath(m_namesStore.path()), error),
                        desktop::kMbWarning);
}

void Palette::SavePalette()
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
    if (!keptAs.isEmpty() && keptAs != m_toldBackup) {
        // Not the name start-up told (taken meanwhile), or a file another
        // program left unreadable: the user learns where the old one went.
        desktop::msgBox(QStringLiteral("パレットファイル %1 の元の内容は読めないものだったので、"
                                       "%2 という名前で残しました。")
                            .arg(shownPath(m_paletteFile), shownPath(keptAs)),
                        desktop::kMbWarning);
    }
    if (!keptAs.isEmpty())
        m_toldBackup.clear();
    if (saved == palette::PaletteStore::Save::Failed) {
        desktop::msgBox(QStringLiteral("パレットを保存できませんでした。\n\n%1\n\n理由: %2\n\n"
                                       "色はスロットに入っています。"
                                       "次に「追加」したときにもう一度保存します。")
                            .arg(shownPath(m_paletteFile), error),
                        desktop::kMbWarning);
    }
}

void Palette::setSlotValue(int index, core::ColorValue value)
{
    const bool changed = value != m_slotValues[size_t(index)];
    m_slotValues[size_t(index)] = value;
    // Another value (another instance's add taken in among them) is another colour.
    setOriginal(index, m_originals[size_t(index)]);
    // A value outside the colour values shows the colour of its low 24 bits.
    ColPlt[index]->setBackColor(value & 0xFFFFFF);
    if (changed) {
        showName(index);
        Q_EMIT slotChanged(index);
    }
}

void Palette::setName(int index, const QString &name)
{
    if (m_names[size_t(index)] == name)
        return;
    m_names[size_t(index)] = name;
    showName(index);
    Q_EMIT slotChanged(index);
}

void Palette::setOriginal(int index, const std::optional<SlotOriginal> &original)
{
    const bool fits = original && original->code == m_slotValues[size_t(index)];
    m_originals[size_t(index)] = fits ? original : std::nullopt;
}

void Palette::showName(int index)
{
    const QString &name = m_names[size_t(index)];
    // An unnamed slot stays as it always was: no tool tip.
    ColPlt[index]->setToolTip(name.isEmpty() ? QString()
                                             : name + QStringLiteral("  ") + shownCode(m_slotValues[size_t(index)]));
    ColPlt[index]->setAccessibleName(name.isEmpty() ? slotCaption(index)
                                                    : slotCaption(index) + QStringLiteral("「%1」").arg(name));
}

void Palette::edited(const Slots &before)
{
    const Slots after = held();
    if (!(before == after))
        Q_EMIT slotsEdited(before, after);
}

void Palette::replaceSlots(const Values &values, const Names &names, const Originals &originals)
{
    const Slots before = held();
    const Names taken = acceptable(names);
    for (int i = 0; i < kSlots; ++i) {
        setSlotValue(i, values[size_t(i)]);
        setName(i, taken[size_t(i)]);
        setOriginal(i, originals[size_t(i)]);
        m_paletteStore.changed(i);
    }
    SavePalette();
    if (before.names != m_names || before.originals != m_originals)
        saveNames();
    edited(before);
}

void Palette::restoreSlots(const Slots &state)
{
    // A value put back drops the original of the value it replaces.
    const Originals originalsBefore = m_originals;
    bool valuesChanged = false;
    for (int i = 0; i < kSlots; ++i) {
        if (state.values[size_t(i)] != m_slotValues[size_t(i)]) {
            setSlotValue(i, state.values[size_t(i)]);
            m_paletteStore.changed(i);
            valuesChanged = true;
        }
    }
    // Each file is written only when what it holds changed: undoing a name
    // leaves the palette file as it is.
    if (valuesChanged)
        SavePalette();
    if (state.names != m_names || state.originals != originalsBefore) {
        for (int i = 0; i < kSlots; ++i) {
            setName(i, state.names[size_t(i)]);
            setOriginal(i, state.originals[size_t(i)]);
        }
        saveNames();
    }
}

bool Palette::setSlotName(int index, const QString &name)
{
    if (const QString why = nameRefusal(name); !why.isEmpty()) {
        desktop::msgBox(why, desktop::kMbOk, QStringLiteral("エラー"));
        return false;
    }
    if (m_names[size_t(index)] == name)
        return true;
    const Slots before = held();
    setName(index, name);
    saveNames();
    edited(before);
    return true;
}

void Palette::showSlotMenu(int index, const QPoint &pos)
{
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(ColPlt[index]);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("SlotMenu"));
    menu->setAccessibleName(slotCaption(index) + QStringLiteral("のメニュー"));
    QAction *name = menu->addAction(QStringLiteral("名前を付ける…"));
    name->setObjectName(QStringLiteral("NameSlot"));
    connect(name, &QAction::triggered, this, [this, index] { nameSlot(index); });
    QAction *clear = menu->addAction(QStringLiteral("名前を消す"));
    clear->setObjectName(QStringLiteral("ClearSlotName"));
    clear->setEnabled(!m_names[size_t(index)].isEmpty());
    connect(clear, &QAction::triggered, this, [this, index] { setSlotName(index, QString()); });
    m_menu = menu;
    menu->popup(ColPlt[index]->mapToGlobal(pos));
}

void Palette::nameSlot(int index)
{
    if (m_dialog)
        m_dialog->close();
    auto *dialog = new NameDialog(ColPlt[index]->window(), QStringLiteral("名前を付ける"),
                                  m_names[size_t(index)], [](const QString &name) { return nameRefusal(name); });
    connect(dialog, &NameDialog::accepted, this,
            [this, index](const QString &name) { setSlotName(index, name); });
    m_dialog = dialog;
    dialog->show();
}

void Palette::ColPlt_Click(int index)
{
    const int before = PltNo;
    PltNo = index;
    if (before != PltNo) {
        controls::selectionChanged(ColPlt[before]);
        controls::selectionChanged(ColPlt[PltNo]);
        const bool hadFocus = ColPlt[before]->hasFocus();
        ColPlt[PltNo]->setFocusPolicy(Qt::TabFocus);
        if (hadFocus)
            ColPlt[PltNo]->setFocus(Qt::TabFocusReason);
        ColPlt[before]->setFocusPolicy(Qt::NoFocus);
    }
    Text3->setText(QString::number(PltNo));
}

void Palette::ColPlt_DblClick(int index)
{
    // The click of the first press has already selected the slot. The colour
    // the slot shows: a value outside the colour values by its low 24 bits.
    const std::optional<SlotOriginal> &original = m_originals[size_t(index)];
    m_host.applyColor(m_slotValues[size_t(index)] & 0xFFFFFF,
                      original ? std::optional(original->colour) : std::nullopt);
}

void Palette::ColPlt_KeyDown(int index, QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier)) // Shift, Ctrl, Alt: not ours
        return;
    // Ten slots to a row: the arrows move by one, or by a row, and stop at
    // the palette's edges.
    int next = index;
    switch (event->key()) {
    case Qt::Key_Left: next = index % 10 > 0 ? index - 1 : index; break;
    case Qt::Key_Right: next = index % 10 < 9 ? index + 1 : index; break;
    case Qt::Key_Up: next = index >= 10 ? index - 10 : index; break;
    case Qt::Key_Down: next = index + 10 < kSlots ? index + 10 : index; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // What a double-click does: select, then apply.
        event->accept();
        ColPlt_Click(index);
        ColPlt_DblClick(index);
        return;
    default:
        return;
    }
    event->accept();
    ColPlt_Click(next);
}

void Palette::Command7_Click() { addToPalette(core::Target::Text); }

void Palette::Command8_Click() { addToPalette(core::Target::Background); }

void Palette::addToPalette(core::Target which)
{
    // The slot keeps its name: the user names the colour's place, not the value.
    const Slots before = held();
    const core::ColorValue value = m_host.swatchColor(which);
    setSlotValue(PltNo, value);
    // A plain colour stored over a kept one drops its original.
    const std::optional<core::WideColor> original = m_host.original(which);
    setOriginal(PltNo, original ? std::optional(SlotOriginal{value, *original}) : std::nullopt);
    m_paletteStore.changed(PltNo);
    SavePalette();
    if (before.originals != m_originals)
        saveNames();
    edited(before);
}

void Palette::Text3_Change()
{
    // The frames follow PltNo, not the box's text.
    for (controls::Shape *frame : ColPlt_B)
        frame->setBorderColor(kSlotGrey);
    ColPlt_B[PltNo]->setBorderColor(kSelectedFrame);
}

} // namespace palette
