#pragma once

#include "palette/namedialog.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QComboBox;
class QWidget;

namespace controls {
class Button;
class Label;
} // namespace controls

namespace palette {

class Palette;

// Which palette the slots show, as one unit: the list "パレット" ("既定" and
// the user's palettes, see PaletteList) and the buttons "新しいパレット…",
// "名前の変更…" and "削除…". The choice is remembered in the settings; the
// window that shows the controls places them.
class PaletteTools : public QObject
{
    Q_OBJECT
public:
    // A palette as undo steps know it: its name while it is there, followed
    // through renames, empty once deleted.
    using Identity = std::shared_ptr<const QString>;

    // The palette and the window (the owner of the dialogs) outlive the tools.
    PaletteTools(Palette &palette, QWidget *window, QObject *parent);

    controls::Label *caption() const { return m_caption; }
    QComboBox *choice() const { return m_choice; }
    controls::Button *newButton() const { return m_new; }
    controls::Button *renameButton() const { return m_rename; }
    controls::Button *deleteButton() const { return m_delete; }
    // The name dialog while open.
    NameDialog *nameDialog() const { return m_dialog; }

    // Starts the palette on the palette chosen last time; one that has gone
    // since gives "既定" and one message.
    void startUp();
    // The user's choice: the palette is shown and remembered, and switched()
    // tells it. False, with the user told, when it is not there.
    bool choose(const QString &name);
    // An undo or a redo: shows the palette without a step; false, with the
    // user told, when it has gone.
    bool restore(const Identity &palette);
    // The palette shown now, as undo steps know it.
    Identity current();

Q_SIGNALS:
    // The user switched palettes: one step to undo, from before to after.
    void switched(const palette::PaletteTools::Identity &from, const palette::PaletteTools::Identity &to);

private:
    void PaletteChoice_Click(int index);
    void PaletteNew_Click();
    void PaletteRename_Click();
    void PaletteDelete_Click();
    void show(const QString &name);
    void remember(const QString &name);
    void fillList();
    Identity identityOf(const QString &name);
    void askName(const QString &title, const QString &name, const QString &except,
                 const std::function<void(const QString &)> &take);

    Palette &m_palette;
    QWidget *m_window;
    controls::Label *m_caption;
    QComboBox *m_choice;
    controls::Button *m_new;
    controls::Button *m_rename;
    controls::Button *m_delete;
    QPointer<NameDialog> m_dialog;
    // Every palette undo steps may come back to, by its name now.
    QHash<QString, std::shared_ptr<QString>> m_identities;
};

} // namespace palette
