#pragma once

namespace core {

// The web-safe step nearest to a component: one of 0, 51, 102, 153, 204, 255.
// Each step m from 51 up takes the window m - 25 .. m + 25 and 0 takes 0..25;
// the steps are 51 apart, so no whole number lies half-way between two. A value
// outside 0..255 counts as the nearer end of that range.
int SafeStep(int v);

} // namespace core
