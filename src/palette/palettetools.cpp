/*
 * Lets the user pick, add, rename and delete palettes, and keeps three things in step: the palette
 * shown, the list in the combo box and the choice stored in the settings. Disk work goes to
 * PaletteList; show() then switches the Palette and refills the list, and remember() stores the
 * name. Undo steps refer to a palette by a shared string, its identity, which a rename rewrites
 * and a deletion empties, so that restore() can tell where a step belongs. startUp() brings up the
 * first palette and fills the list, which is empty until then.
 */
#include "palette/palettetools.h"

#include "palette/palette.h"
#include "palette/paletteexchange.h"
#include "palette/palettelist.h"

#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"

#include <QComboBox>
#include <QDir>

namespace palette {

namespace {

const QString kChoiceKey = QStringLiteral("Palettes/chosen");

controls::Button *makeButton(const char *name, const QString &caption)
{
    return controls::named(new controls::Button(caption), QLatin1String(name), caption);
}

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

PaletteTools::PaletteTools(Palette &palette, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
    , m_window(window)
    // Parented by the window that places them.
    , m_caption(controls::named(new controls::Label(QStringLiteral("パレット")),
                                QStringLiteral("PaletteChoiceLabel"), QStringLiteral("パレット")))
    , m_choice(controls::named(new QComboBox, QStringLiteral("PaletteChoice"), QStringLiteral("パレット")))
    , m_new(makeButton("PaletteNew", QStringLiteral("新しいパレット…")))
    , m_rename(makeButton("PaletteRename", QStringLiteral("名前の変更…")))
    , m_delete(makeButton("PaletteDelete", QStringLiteral("削除…")))
{
    m_caption->setTransparent(true);
    m_caption->setBuddy(m_choice);
    controls::nameComboPopup(m_choice, QStringLiteral("パレットの一覧"), QStringLiteral("パレットを選ぶ"));
    // Only the user's choices: filling the list picks nothing.
    connect(m_choice, &QComboBox::activated, this, &PaletteTools::PaletteChoice_Click);
    connect(m_new, &QPushButton::clicked, this, &PaletteTools::PaletteNew_Click);
    connect(m_rename, &QPushButton::clicked, this, &PaletteTools::PaletteRename_Click);
    connect(m_delete, &QPushButton::clicked, this, &PaletteTools::PaletteDelete_Click);
}

// An empty setting and the default name both mean the default palette. The list is filled last
// because fillList() asks the Palette which name it is showing.
void PaletteTools::startUp()
{
    const QString chosen = desktop::readSetting(kChoiceKey);
    if (chosen.isEmpty() || chosen == kDefaultPaletteName) {
        m_palette.startUp();
    } else if (PaletteList::exists(chosen)) {
        m_palette.startUp(chosen, PaletteList::paletteFile(chosen));
    } else {
        m_palette.startUp();
        desktop::msgBox(QStringLiteral("前回使っていたパレット「%1」が見つかりません（%2）。"
                                       "「%3」を表示します。")
                            .arg(chosen, shownPath(PaletteList::folderOf(chosen)), kDefaultPaletteName),
                        desktop::kMbWarning);
        // Told once: the next start does not look for it again.
        remember(kDefaultPaletteName);
    }
    fillList();
}

// Returns true when the named palette is the one shown at the end, including when it already was;
// in that case nothing is stored and no signal goes out.
bool PaletteTools::choose(const QString &name)
{
    if (name == m_palette.paletteName())
        return true;
    if (name != kDefaultPaletteName && !PaletteList::exists(name)) {
        desktop::msgBox(QStringLiteral("パレット「%1」が見つかりません（%2）。")
                            .arg(name, shownPath(PaletteList::folderOf(name))),
                        desktop::kMbWarning);
        // The list still offers the palette that has gone; filling it again drops that entry and
        // selects the palette still shown.
        fillList();
        return false;
    }
    // Taken before show(), since current() goes by the palette shown at the moment of the call.
    const Identity from = current();
    show(name);
    remember(name);
    Q_EMIT switched(from, current());
    return true;
}

// Goes back to the palette an undo step was made on. The identity holds the present name: a step
// made on "A" finds "B" here once "A" has been renamed to "B". An empty string marks a deleted
// palette. Unlike choose(), this emits no switched signal, so going back is not reported as a new
// switch. The pointer must not be null.
bool PaletteTools::restore(const Identity &palette)
{
    if (palette->isEmpty()) {
        desktop::msgBox(QStringLiteral("このパレットは削除したので、表示を戻せません。"), desktop::kMbWarning);
        return false;
    }
    if (*palette == m_palette.paletteName())
        return true;
    if (*palette != kDefaultPaletteName && !PaletteList::exists(*palette)) {
        desktop::msgBox(QStringLiteral("パレット「%1」が見つからないので、表示を戻せません（%2）。")
                            .arg(*palette, shownPath(PaletteList::folderOf(*palette))),
                        desktop::kMbWarning);
        fillList();
        return false;
    }
    show(*palette);
    remember(*palette);
    return true;
}

PaletteTools::Identity PaletteTools::current() { return identityOf(m_palette.paletteName()); }

PaletteTools::Identity PaletteTools::identityOf(const QString &name)
{
    // A name not yet in the map gets a null entry, filled through this reference. Later calls
    // return the same string, so all holders see a change made to it.
    std::shared_ptr<QString> &identity = m_identities[name];
    if (!identity)
        identity = std::make_shared<QString>(name);
    return identity;
}

// Neither stores the choice nor emits switched; callers do what applies to them. The default
// palette is asked for with empty strings, not with its name and a path.
void PaletteTools::show(const QString &name)
{
    if (name == kDefaultPaletteName)
        m_palette.switchTo(QString(), QString());
    else
        m_palette.switchTo(name, PaletteList::paletteFile(name));
    fillList();
}

// A failed write is only reported: the palette stays switched, and just the next start is
// affected.
void PaletteTools::remember(const QString &name)
{
    if (!desktop::writeSetting(kChoiceKey, name))
        desktop::msgBox(QStringLiteral("選んだパレットを設定に保存できませんでした。\n\n%1\n\n%2"
                                       "次に起動したときは、前に選んでいたパレットを表示します。")
                            .arg(desktop::settingsFile(), desktop::settingsErrorParagraph()),
                        desktop::kMbWarning);
}

void PaletteTools::fillList()
{
    const QString shown = m_palette.paletteName();
    QStringList items = PaletteList::names();
    items.prepend(kDefaultPaletteName);
    // The palette shown stays in the list even when another instance took
    // its folder away: its slots are still there to be saved again.
    if (!items.contains(shown))
        items << shown;
    // With palettes "a" and "b" on disk and "x" shown but gone, the items are the default, "a",
    // "b" and "x", and index 3 is selected. The name shown is in the list by now, so indexOf()
    // finds it.
    m_choice->clear();
    m_choice->addItems(items);
    m_choice->setCurrentIndex(int(items.indexOf(shown)));
    // "既定" is the program's own palette: it keeps its name and its file.
    const bool own = shown != kDefaultPaletteName;
    m_rename->setEnabled(own);
    m_delete->setEnabled(own);
}

void PaletteTools::PaletteChoice_Click(int index)
{
    // The text is read first, because choose() refills the box and the index would then no longer
    // fit. The box already displays the new pick at this point, so after a failure it has to be
    // set back.
    const QString name = m_choice->itemText(index);
    if (!choose(name))
        fillList();
}

void PaletteTools::askName(const QString &title, const QString &name, const QString &except,
                           const std::function<void(const QString &)> &take)
{
    // One name dialog at a time: an earlier one is closed before the next is made.
    if (m_dialog)
        m_dialog->close();
    // The check runs after this function has returned, so it holds its own copy of except. For the
    // same reason the callbacks passed as take capture names by value.
    auto *dialog = new NameDialog(m_window, title, name,
                                  [except](const QString &typed) { return PaletteList::refusal(typed, except); });
    connect(dialog, &NameDialog::accepted, this, take);
    m_dialog = dialog;
    dialog->show();
}

void PaletteTools::PaletteNew_Click()
{
    askName(QStringLiteral("新しいパレット"), QString(), QString(), [this](const QString &name) {
        QString error;
        // This can fail although the dialog accepted the name, for instance when another instance
        // made the folder in between.
        if (!PaletteList::create(name, &error)) {
            desktop::msgBox(QStringLiteral("パレット「%1」を作れませんでした。\n\n%2\n\n理由: %3")
                                .arg(name, shownPath(PaletteList::folderOf(name)), error),
                            desktop::kMbWarning);
            return;
        }
        // Goes through choose() so that the new palette is stored as the choice and the switch is
        // signalled.
        choose(name);
    });
}

void PaletteTools::PaletteRename_Click()
{
    const QString old = m_palette.paletteName();
    if (old == kDefaultPaletteName)
        return; // the button is off
    // The old name is fixed when the dialog opens, and is passed as except too, so that a change
    // of letter case alone is accepted.
    askName(QStringLiteral("名前の変更"), old, old, [this, old](const QString &name) {
        // An unchanged name gets past refusal() because of except; there is nothing to rename
        // then.
        if (name == old)
            return;
        QString error;
        if (!PaletteList::rename(old, name, &error)) {
            desktop::msgBox(QStringLiteral("パレット「%1」の名前を「%2」に変えられませんでした。\n\n%3\n\n理由: %4")
                                .arg(old, name, shownPath(PaletteList::folderOf(old)), error),
                            desktop::kMbWarning);
            return;
        }
        // Undo steps of the palette follow it to its new name.
        if (auto identity = m_identities.take(old)) {
            *identity = name;
            // Put back under the new name; otherwise identityOf() would make a second identity for
            // the same palette, separate from the one the undo steps hold.
            m_identities.insert(name, identity);
        }
        // Hands the Palette the file's new path, as the old folder is gone. Storing the name
        // matters as well: the next start would otherwise look for the old one and warn.
        show(name);
        remember(name);
    });
}

void PaletteTools::PaletteDelete_Click()
{
    const QString name = m_palette.paletteName();
    if (name == kDefaultPaletteName)
        return; // the button is off
    const QString deleted = shownPath(PaletteList::folder() + QStringLiteral("/.deleted"));
    if (desktop::msgBox(QStringLiteral("パレット「%1」を削除しますか？\n\n"
                                       "ファイルは消さずに、フォルダーごと %2 に移します。")
                            .arg(name, deleted),
                        desktop::kMbYesNo | desktop::kMbQuestion)
        != desktop::kIdYes)
        return;
    // Up to here nothing has changed; the identity, the palette shown and the setting are touched
    // only once the folder has been moved.
    QString movedTo;
    QString error;
    if (!PaletteList::remove(name, &movedTo, &error)) {
        desktop::msgBox(QStringLiteral("パレット「%1」を削除できませんでした。\n\n%2\n\n理由: %3")
                            .arg(name, shownPath(PaletteList::folderOf(name)), error),
                        desktop::kMbWarning);
        return;
    }
    // Its undo steps can no longer come back to it.
    if (auto identity = m_identities.take(name))
        identity->clear();
    // The old identity is out of the map by now, so a later palette of the same name gets a fresh
    // one and the deleted palette's undo steps do not land on it.
    show(kDefaultPaletteName);
    remember(kDefaultPaletteName);
    desktop::msgBox(QStringLiteral("パレット「%1」を削除しました。ファイルは %2 にあります。")
                        .arg(name, shownPath(movedTo)));
}

} // namespace palette
