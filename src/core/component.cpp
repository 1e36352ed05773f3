#include "core/component.h"

#include <cmath>

namespace core {

int RoundComponent(double v)
{
    if (!(v > 0.0)) // NaN included
        return 0;
    if (v >= 255.0)
        return 255;
    return int(std::floor(v + 0.5));
}

int UnitComponent(double unit) { return RoundComponent(unit * 255.0); }

} // namespace core
