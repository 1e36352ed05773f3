#include "history/pairhistory.h"

#include <gtest/gtest.h>

#include <utility>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using history::PairHistory;
using history::PairState;
using core::Target;

namespace core {
inline std::ostream &operator<<(std::ostream &out, Target t) { return out << (t == Target::Text ? "text" : "background"); }
} // namespace core
namespace history {
inline std::ostream &operator<<(std::ostream &out, const PairState &s)
{
    return out << '{' << s.text << ", " << s.background << ", " << s.target << '}';
}
} // namespace history

namespace {

// Stands for the colour model: it holds the pair and tells the history of
// every real change, as the model's change signal does.
struct Model
{
    PairState state{0x000000, 0xFFFFFF, Target::Text};
    PairHistory history;

    void set(const PairState &next)
    {
        if (next == state)
            return;
        const PairState before = state;
        state = next;
        history.record(before, state);
    }
    void apply(core::ColorValue c)
    {
        PairState next = state;
        (state.target == Target::Text ? next.text : next.background) = c;
        set(next);
    }
    void restore(const PairState &s) { set(s); }
};

enum class Op { Apply, Target, Press, Release, Swap, Undo, Redo };

struct Action
{
    Op op;
    core::ColorValue colour = 0; // Apply
    Target target = Target::Text; // Target
    PairState expect{};           // after Undo and Redo
    bool done = true;             // whether Undo and Redo found a step
};

Action apply(core::ColorValue c) { return {Op::Apply, c}; }
Action target(Target t) { return {Op::Target, 0, t}; }
Action press() { return {Op::Press}; }
Action release() { return {Op::Release}; }
Action swap() { return {Op::Swap}; }
Action undo(PairState s) { return {Op::Undo, 0, Target::Text, s}; }
Action redo(PairState s) { return {Op::Redo, 0, Target::Text, s}; }
Action undoNothing(PairState s) { return {Op::Undo, 0, Target::Text, s, false}; }
Action redoNothing(PairState s) { return {Op::Redo, 0, Target::Text, s, false}; }

constexpr Target T = Target::Text;
constexpr Target B = Target::Background;

struct Script
{
    std::string name;
    std::vector<Action> actions;
};

std::ostream &operator<<(std::ostream &out, const Script &s) { return out << s.name; }

class Scripts : public testing::TestWithParam<Script>
{
};

TEST_P(Scripts, PairAfterEachUndoAndRedo)
{
    Model m;
    int n = 0;
    for (const Action &a : GetParam().actions) {
        SCOPED_TRACE("action " + std::to_string(++n));
        switch (a.op) {
        case Op::Apply:
            m.apply(a.colour);
            break;
        case Op::Target: {
            PairState next = m.state;
            next.target = a.target;
            m.set(next);
            break;
        }
        case Op::Press:
            m.history.beginGesture();
            break;
        case Op::Release:
            m.history.endGesture();
            break;
        case Op::Swap: {
            PairState next = m.state;
            std::swap(next.text, next.background);
            m.set(next);
            break;
        }
        case Op::Undo:
        case Op::Redo: {
            auto put = [&](const PairState &s) { m.restore(s); };
            const bool done = a.op == Op::Undo ? m.history.undo(put) : m.history.redo(put);
            EXPECT_EQ(done, a.done);
            EXPECT_EQ(m.state, a.expect);
            break;
        }
        }
    }
}

const PairState kStart{0x000000, 0xFFFFFF, T};

INSTANTIATE_TEST_SUITE_P(
    History, Scripts,
    testing::Values(
        Script{"nothing to undo or redo at first",
               {undoNothing(kStart), redoNothing(kStart)}},
        Script{"one apply, undone and redone",
               {apply(0x112233), undo(kStart), redo({0x112233, 0xFFFFFF, T}), redoNothing({0x112233, 0xFFFFFF, T})}},
        Script{"both colours and the target come back",
               {apply(0x111111), target(B), apply(0x222222),
                undo({0x111111, 0xFFFFFF, B}), undo(kStart), undoNothing(kStart),
                redo({0x111111, 0xFFFFFF, T}), redo({0x111111, 0x222222, B})}},
        Script{"a change of the target alone is no step",
               {target(B), target(T), target(B), undoNothing({0x000000, 0xFFFFFF, B})}},
        Script{"one drag is one step, however many moves",
               {press(), apply(0x010101), apply(0x020202), apply(0x030303), release(),
                undo(kStart), redo({0x030303, 0xFFFFFF, T})}},
        Script{"a drag that ends where it began is no step",
               {apply(0x444444), press(), apply(0x555555), apply(0x444444), release(),
                undo(kStart), undoNothing(kStart)}},
        Script{"a press without a move is no step",
               {press(), release(), undoNothing(kStart)}},
        Script{"nothing is undone during a drag",
               {apply(0x444444), press(), apply(0x555555),
                undoNothing({0x555555, 0xFFFFFF, T}), release(),
                undo({0x444444, 0xFFFFFF, T}), undo(kStart)}},
        Script{"a new step drops the redo steps",
               {apply(0x111111), apply(0x222222), undo({0x111111, 0xFFFFFF, T}),
                apply(0x333333), redoNothing({0x333333, 0xFFFFFF, T}),
                undo({0x111111, 0xFFFFFF, T}), undo(kStart)}},
        Script{"undo, undo, redo, new step",
               {apply(0x111111), apply(0x222222), apply(0x333333),
                undo({0x222222, 0xFFFFFF, T}), undo({0x111111, 0xFFFFFF, T}),
                redo({0x222222, 0xFFFFFF, T}), apply(0x999999),
                redoNothing({0x999999, 0xFFFFFF, T}), undo({0x222222, 0xFFFFFF, T})}},
        Script{"a swap is a step and keeps the target",
               {target(B), swap(), undo({0x000000, 0xFFFFFF, B}),
                redo({0xFFFFFF, 0x000000, B})}},
        Script{"applying the colour already there is no step",
               {apply(0x000000), undoNothing(kStart)}},
        Script{"no step from what is no colour value",
               {{Op::Apply, core::ColorValue(0x80000008u)}, apply(0x123456), undoNothing({0x123456, 0xFFFFFF, T}),
                apply(0x654321), undo({0x123456, 0xFFFFFF, T}), undoNothing({0x123456, 0xFFFFFF, T})}},
        Script{"the undo does not record itself",
               {apply(0x111111), undo(kStart), undoNothing(kStart), redo({0x111111, 0xFFFFFF, T}),
                undo(kStart)}}),
    [](const testing::TestParamInfo<Script> &row) {
        std::string name;
        for (char c : row.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PairHistory, AtMostTwoHundredStepsTheOldestDropped)
{
    Model m;
    for (int i = 1; i <= 250; ++i)
        m.apply(i);
    EXPECT_EQ(m.history.undoSteps(), PairHistory::kMaxSteps);
    auto put = [&](const PairState &s) { m.restore(s); };
    int undone = 0;
    while (m.history.undo(put))
        ++undone;
    EXPECT_EQ(undone, 200);
    // The steps of colours 1..50 were dropped: the oldest one kept went 50 → 51.
    EXPECT_EQ(m.state.text, 50);
    EXPECT_EQ(m.history.redoSteps(), 200);
}

TEST(PairHistory, TellsWhenUndoOrRedoBecomesPossibleOrNot)
{
    Model m;
    int told = 0;
    QObject::connect(&m.history, &PairHistory::availabilityChanged, [&] { ++told; });
    auto put = [&](const PairState &s) { m.restore(s); };
    m.apply(1); // undo possible
    EXPECT_EQ(told, 1);
    m.apply(2); // no difference to either
    EXPECT_EQ(told, 1);
    m.history.undo(put); // redo possible too
    EXPECT_EQ(told, 2);
    m.history.undo(put); // undo no longer
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(m.history.canUndo());
    EXPECT_TRUE(m.history.canRedo());
    m.history.beginGesture(); // a press alone changes neither
    EXPECT_TRUE(m.history.canRedo());
    EXPECT_EQ(told, 3);
    m.apply(7);
    EXPECT_TRUE(m.history.canRedo()); // not before the release
    m.history.endGesture(); // a step: undo yes, redo no
    EXPECT_TRUE(m.history.canUndo());
    EXPECT_FALSE(m.history.canRedo());
    EXPECT_EQ(told, 4);
}

// Another edit (a palette's, say) among the pair's steps: each is undone and
// redone in the order made, by its own restore, and a gesture under way is
// closed as a step of its own before the edit.
TEST(PairHistory, EditStepsKeepTheirPlaceAmongThePairsSteps)
{
    Model m;
    int slot = 0; // what the edits change
    auto edit = [&](int to) {
        const int from = slot;
        slot = to;
        m.history.recordEdit([&slot, from, to](bool back) { slot = back ? from : to; });
    };
    int pairSteps = 0;
    QObject::connect(&m.history, &PairHistory::stepRecorded, [&] { ++pairSteps; });
    auto put = [&](const PairState &s) { m.restore(s); };

    m.apply(1);
    edit(10);
    m.history.beginGesture();
    m.apply(2);
    edit(20); // during the drag: the drag so far is a step first
    m.apply(3);
    m.history.endGesture();
    EXPECT_EQ(m.history.undoSteps(), 5);
    EXPECT_EQ(pairSteps, 3); // edits are not the pair's steps (the recent colours' feed)

    const struct {
        core::ColorValue text;
        int slot;
    } back[] = {{2, 20}, {2, 10}, {1, 10}, {1, 0}, {0, 0}};
    for (const auto &expected : back) {
        ASSERT_TRUE(m.history.undo(put));
        EXPECT_EQ(m.state.text, expected.text);
        EXPECT_EQ(slot, expected.slot);
    }
    EXPECT_FALSE(m.history.canUndo());
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(m.history.redo(put));
    EXPECT_EQ(m.state.text, 3);
    EXPECT_EQ(slot, 20);
    // A new edit after undoing drops what could have been redone.
    m.history.undo(put);
    edit(30);
    EXPECT_FALSE(m.history.canRedo());
}

} // namespace
