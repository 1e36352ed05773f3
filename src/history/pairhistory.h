#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "core/widecolor.h"

#include <QObject>

#include <deque>
#include <functional>
#include <optional>

namespace history {

// The text colour, the background colour and the editing target together,
// each colour with the original it keeps, if any.
struct PairState
{
    // Written as {text, background, target}, the originals given only where
    // there are some.
    PairState(core::ColorValue text_ = 0, core::ColorValue background_ = core::kWhite,
              core::Target target_ = core::Target::Text,
              std::optional<core::WideColor> textOriginal_ = std::nullopt,
              std::optional<core::WideColor> backgroundOriginal_ = std::nullopt)
        : text(text_)
        , background(background_)
        , target(target_)
        , textOriginal(textOriginal_)
        , backgroundOriginal(backgroundOriginal_)
    {
    }
    core::ColorValue text = 0;
    core::ColorValue background = core::kWhite;
    core::Target target = core::Target::Text;
    std::optional<core::WideColor> textOriginal;
    std::optional<core::WideColor> backgroundOriginal;
    friend bool operator==(const PairState &, const PairState &) = default;
};

// The steps that "元に戻す" and "やり直し" walk. The colour model tells it of
// every change of the pair (record()); a step is a change of either colour,
// from the state before it to the state after it, the target included. A
// change of the target alone is no step, nor a change from or to anything but
// two colour values (0..16777215), such as start-up's. Between beginGesture() and
// endGesture() (a drag from press to release) every change makes one step
// together, none if the pair ends as it began. A step may also be an edit of
// something else (the palette's slots and names), which brings its
// own way back and forth (recordEdit()). At most kMaxSteps are kept, the
// oldest dropped first; a new step drops the steps that could be redone.
class PairHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 200;

    explicit PairHistory(QObject *parent = nullptr);

    void record(const PairState &before, const PairState &after);
    // An edit other than the pair's, done already, as one step: restore(true)
    // undoes it, restore(false) does it again. What restore changes is not
    // recorded. During a gesture the gesture's changes so far become a step
    // of their own first, so the steps keep the order they were made in.
    void recordEdit(std::function<void(bool back)> restore);
    void beginGesture();
    void endGesture();
    bool inGesture() const { return m_inGesture; }
    // Whether the gesture under way would make a step if it ended now.
    bool gestureMakesAStep() const;

    // Whether there is a step to undo (or redo); a gesture under way holds
    // both back without changing these, so that the press on a button that
    // undoes does not disable it.
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoSteps() const { return int(m_undo.size()); }
    int redoSteps() const { return int(m_redo.size()); }

    // Puts back the state before the last step through apply (or, for redo,
    // the state after the next one), or for an edit through its own restore;
    // what they change is not recorded. False,
    // calling nothing, when there is nothing to undo (or redo), and during a
    // gesture.
    bool undo(const std::function<void(const PairState &)> &apply);
    bool redo(const std::function<void(const PairState &)> &apply);

Q_SIGNALS:
    // canUndo() or canRedo() changed.
    void availabilityChanged();
    // A step was recorded (never for an undo or a redo).
    void stepRecorded(const history::PairState &before, const history::PairState &after);

private:
    struct Step
    {
        PairState before;
        PairState after;
        std::function<void(bool back)> edit; // set for an edit that is not the pair's
    };
    void push(const Step &step);
    void append(const Step &step);
    bool walk(std::deque<Step> &from, std::deque<Step> &to, bool back,
              const std::function<void(const PairState &)> &apply);
    void tellIfChanged(bool couldUndo, bool couldRedo);

    std::deque<Step> m_undo; // oldest first
    std::deque<Step> m_redo; // next to redo last
    bool m_inGesture = false;
    std::optional<Step> m_gesture; // the gesture's changes so far
    bool m_restoring = false;
};

} // namespace history
