#include "core/websafe.h"

#include <algorithm>

namespace core {

int SafeStep(int v)
{
    constexpr int kStep = 51;
    const int c = std::clamp(v, 0, 255);
    // Half a step, rounded down, then truncation: c + 25 reaches the next
    // multiple of 51 exactly when c has entered that step's window.
    return (c + kStep / 2) / kStep * kStep;
}

} // namespace core
