#pragma once

#include "history/pairhistory.h"

namespace history {

// What undo and redo need of the main window's colour model.
class HistoryHost
{
public:
    // Both colours and the target as they stand.
    virtual PairState pair() const = 0;
    // Puts both colours and the target back as they were, in one operation
    // of the model (its change signal raised once).
    virtual void restorePair(const PairState &state) = 0;

protected:
    ~HistoryHost() = default;
};

} // namespace history
