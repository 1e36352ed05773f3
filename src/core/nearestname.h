#pragma once

#include "core/colorvalue.h"

#include <QLatin1String>
#include <QString>

namespace core {

// A colour's CSS name: the named colour of CSS Color 4 that it is, or else the
// nearest one by deltaE OK (the distance in Oklab).
struct NearestName
{
    QLatin1String name;
    double distance = 0; // deltaE OK; 0 when exact
    bool exact = false;
};

// The first named colour, in the order CSS Color 4 lists them, that is the
// colour; else the nearest, the first in that order of those equally near.
NearestName NearestNamedColor(Rgb c);

// As the extended view shows it: "CSSの名前: steelblue", or
// "近い名前: steelblue（ΔE OK 0.012）" with the distance to 3 decimals.
QString NearestNameText(const NearestName &name);

} // namespace core
