#pragma once

namespace desktop {

// Gives the memory freed since the last call back to the system. The C
// library keeps freed blocks below its adaptive mapping threshold (which a
// freed 4K screen's picture raises to 32 MiB) as the process's own pages;
// called after a large picture or a screen's capture has gone, it brings the
// resident size back to where it was. Costs well under a millisecond on a
// heap of some hundred megabytes.
void returnFreedMemory();

} // namespace desktop
