#pragma once

#include "history/historyhost.h"
#include "history/pairhistory.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace controls {
class Button;
} // namespace controls

namespace history {

// Undo and redo as one unit: the buttons "元に戻す" and "やり直し", the keys
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y on the window it watches (not while a text
// box of text has the focus: there its own editing undo stays; in a numeric
// box they undo the colour), and the history fed
// by the colour model's change signal (pairChanged()). A press of the mouse
// in any window of the program starts a gesture and its release ends it, so
// that a drag (on the field, a bar, the image window) is one step; typing in a text box of the window is one step
// too, until the box loses the focus or the mouse is pressed. Steps are recorded whether the buttons are shown
// or not; each is enabled only when there is something to undo or redo.
class HistoryTool : public QObject
{
    Q_OBJECT
public:
    // The host outlives the tool; the window is the main window, whose presses
    // and keys the tool watches.
    HistoryTool(HistoryHost &host, QWidget *window);
    ~HistoryTool() override;

    controls::Button *undoButton() const { return m_undoButton; }
    controls::Button *redoButton() const { return m_redoButton; }
    const PairHistory &steps() const { return m_history; }

    // Takes the pair as it stands for the start, without a step: for when the
    // model has started up.
    void start();
    void undo();
    void redo();
    // An edit other than the pair's as one step (PairHistory::recordEdit()).
    void recordEdit(std::function<void(bool back)> restore);

public Q_SLOTS:
    // Meant for the model's change signal: compares the pair with the one last
    // seen and records the change.
    void pairChanged();

Q_SIGNALS:
    // A step was recorded (not an undo or a redo): the pair before and after it.
    void stepRecorded(const history::PairState &before, const history::PairState &after);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAvailability();
    bool keysBelongToATextBox() const;
    // A numeric box of the window.
    bool isColourBox(const QObject *object) const;
    static bool isUndoOrRedo(const QKeyEvent *event);
    // Ends the entry being typed, as its step.
    void endTyping();

    HistoryHost &m_host;
    QWidget *m_window;
    PairHistory m_history;
    PairState m_seen;
    controls::Button *m_undoButton;
    controls::Button *m_redoButton;
    bool m_typing = false; // the gesture is an entry in a text box
};

} // namespace history
