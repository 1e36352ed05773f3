#include "history/historytool.h"

#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/textbox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace history {

HistoryTool::HistoryTool(HistoryHost &host, QWidget *window)
    : QObject(window)
    , m_host(host)
    , m_window(window)
    , m_seen(host.pair())
    , m_undoButton(controls::named(new controls::Button(QStringLiteral("元に戻す"), window),
                                   QStringLiteral("Undo"), QStringLiteral("元に戻す")))
    , m_redoButton(controls::named(new controls::Button(QStringLiteral("やり直し"), window),
                                   QStringLiteral("Redo"), QStringLiteral("やり直し")))
{
    m_undoButton->setToolTip(QStringLiteral("元に戻す (Ctrl+Z)"));
    m_redoButton->setToolTip(QStringLiteral("やり直し (Ctrl+Shift+Z / Ctrl+Y)"));
    m_undoButton->hide();
    m_redoButton->hide();
    connect(m_undoButton, &QPushButton::clicked, this, &HistoryTool::undo);
    connect(m_redoButton, &QPushButton::clicked, this, &HistoryTool::redo);
    connect(&m_history, &PairHistory::availabilityChanged, this, &HistoryTool::showAvailability);
    connect(&m_history, &PairHistory::stepRecorded, this, &HistoryTool::stepRecorded);
    showAvailability();

    const struct {
        QKeySequence keys;
        void (HistoryTool::*act)();
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &HistoryTool::undo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &HistoryTool::redo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &HistoryTool::redo},
    };
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, act = k.act] {
            if (!keysBelongToATextBox())
                (this->*act)();
        });
    }
    qApp->installEventFilter(this);
}

HistoryTool::~HistoryTool() { qApp->removeEventFilter(this); }

void HistoryTool::start() { m_seen = m_host.pair(); }

void HistoryTool::pairChanged()
{
    const PairState now = m_host.pair();
    if (now == m_seen)
        return;
    const PairState before = m_seen;
    m_seen = now;
    m_history.record(before, now);
    // An entry being typed is a step to undo before the box is left.
    if (m_typing)
        showAvailability();
}

void HistoryTool::recordEdit(std::function<void(bool back)> restore)
{
    // An entry being typed ends as its own step before the edit.
    endTyping();
    m_history.recordEdit(std::move(restore));
}

void HistoryTool::endTyping()
{
    if (!m_typing)
        return;
    m_typing = false;
    m_history.endGesture();
}

void HistoryTool::undo()
{
    // Undo reached without leaving the box (a screen reader's press, the
    // keys in a numeric box): the entry typed so far is the step undone.
    endTyping();
    m_history.undo([this](const PairState &s) {
        m_host.restorePair(s);
        m_seen = m_host.pair();
    });
}

void HistoryTool::redo()
{
    endTyping();
    m_history.redo([this](const PairState &s) {
        m_host.restorePair(s);
        m_seen = m_host.pair();
    });
}

void HistoryTool::showAvailability()
{
    m_undoButton->setEnabled(m_history.canUndo() || (m_typing && m_history.gestureMakesAStep()));
    m_redoButton->setEnabled(m_history.canRedo());
}

bool HistoryTool::keysBelongToATextBox() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (isColourBox(focus))
        return false;
    return qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus)
           || qobject_cast<const QPlainTextEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus);
}

bool HistoryTool::isColourBox(const QObject *object) const
{
    // A numeric box's entry is part of the colour, and is undone as the
    // colour's step; a box of text keeps its own undo.
    const auto *box = qobject_cast<const controls::TextBox *>(object);
    return box && box->window() == m_window && box->digitsOnly();
}

bool HistoryTool::isUndoOrRedo(const QKeyEvent *event)
{
    const QKeyCombination keys = event->keyCombination();
    return keys == QKeyCombination(Qt::CTRL | Qt::Key_Z)
           || keys == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
           || keys == QKeyCombination(Qt::CTRL | Qt::Key_Y);
}

bool HistoryTool::eventFilter(QObject *watched, QEvent *event)
{
    const bool inWindow = watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Kept from a numeric box, which would take the keys as its own
        // undo: left unaccepted, they reach the window's shortcuts.
        if (isColourBox(watched) && isUndoOrRedo(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // In any window of the program: a drag on the image window picks
        // all along, and is one step too.
        if (watched->isWidgetType()) {
            if (m_typing) {
                m_typing = false;
                m_history.endGesture();
            }
            m_history.beginGesture();
        }
        break;
    case QEvent::KeyPress: {
        // Typing a code or a number: every key parses again, and the whole
        // entry is one step, until the box loses the focus or Enter is
        // pressed (which applies what a box such as "CSSの色" holds: a step
        // of its own).
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_typing) {
                m_typing = false;
                m_history.endGesture();
            }
            break;
        }
        if (inWindow && !m_history.inGesture() && qobject_cast<QLineEdit *>(watched)) {
            m_typing = true;
            m_history.beginGesture();
        }
        break;
    }
    case QEvent::FocusOut:
        if (m_typing && qobject_cast<QLineEdit *>(watched)) {
            m_typing = false;
            m_history.endGesture();
        }
        break;
    case QEvent::MouseButtonRelease:
        // Wherever it lands: a message box may have come up during the press.
        if (!m_typing)
            m_history.endGesture();
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_window) {
            m_typing = false;
            m_history.endGesture();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace history
