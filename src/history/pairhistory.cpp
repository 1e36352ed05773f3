#include "history/pairhistory.h"

namespace history {

namespace {

bool coloursDiffer(const PairState &a, const PairState &b)
{
    // An original coming or going is a change of the colour, though its code
    // stays: undo brings it back.
    return a.text != b.text || a.background != b.background || a.textOriginal != b.textOriginal
           || a.backgroundOriginal != b.backgroundOriginal;
}

bool isColourValue(core::ColorValue c) { return c >= 0 && c <= 0xFFFFFF; }

// A state to go back to: the colours before start-up has set them (a system
// colour, say) are none.
bool isPair(const PairState &s) { return isColourValue(s.text) && isColourValue(s.background); }

} // namespace

PairHistory::PairHistory(QObject *parent)
    : QObject(parent)
{
}

void PairHistory::record(const PairState &before, const PairState &after)
{
    if (m_restoring)
        return;
    if (m_inGesture) {
        if (!m_gesture)
            m_gesture = Step{before, after, {}};
        else
            m_gesture->after = after;
        return;
    }
    if (coloursDiffer(before, after) && isPair(before) && isPair(after))
        push({before, after, {}});
}

void PairHistory::recordEdit(std::function<void(bool back)> restore)
{
    if (m_restoring || !restore)
        return;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    if (m_inGesture && gestureMakesAStep()) {
        append(*m_gesture);
        m_gesture = Step{m_gesture->after, m_gesture->after, {}};
    }
    append(Step{{}, {}, std::move(restore)});
    tellIfChanged(couldUndo, couldRedo);
}

void PairHistory::beginGesture()
{
    if (m_inGesture)
        return; // a second button pressed during the drag
    m_inGesture = true;
    m_gesture.reset();
}

bool PairHistory::gestureMakesAStep() const
{
    return m_inGesture && m_gesture && coloursDiffer(m_gesture->before, m_gesture->after)
           && isPair(m_gesture->before) && isPair(m_gesture->after);
}

void PairHistory::endGesture()
{
    if (!m_inGesture)
        return;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    const bool makesAStep = gestureMakesAStep();
    m_inGesture = false;
    if (makesAStep)
        append(*m_gesture);
    m_gesture.reset();
    tellIfChanged(couldUndo, couldRedo);
}

void PairHistory::push(const Step &step)
{
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    append(step);
    tellIfChanged(couldUndo, couldRedo);
}

void PairHistory::append(const Step &step)
{
    m_undo.push_back(step);
    if (int(m_undo.size()) > kMaxSteps)
        m_undo.pop_front();
    m_redo.clear();
    if (!step.edit)
        Q_EMIT stepRecorded(step.before, step.after);
}

bool PairHistory::undo(const std::function<void(const PairState &)> &apply)
{
    return walk(m_undo, m_redo, true, apply);
}

bool PairHistory::redo(const std::function<void(const PairState &)> &apply)
{
    return walk(m_redo, m_undo, false, apply);
}

bool PairHistory::walk(std::deque<Step> &from, std::deque<Step> &to, bool back,
                       const std::function<void(const PairState &)> &apply)
{
    if (m_inGesture || from.empty() || m_restoring)
        return false;
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    const Step step = from.back();
    from.pop_back();
    to.push_back(step);
    m_restoring = true;
    if (step.edit)
        step.edit(back);
    else
        apply(back ? step.before : step.after);
    m_restoring = false;
    tellIfChanged(couldUndo, couldRedo);
    return true;
}

void PairHistory::tellIfChanged(bool couldUndo, bool couldRedo)
{
    if (couldUndo != canUndo() || couldRedo != canRedo())
        Q_EMIT availabilityChanged();
}

} // namespace history
