#pragma once

namespace window {

// Without a session bus, the first connection to one (Qt's accessibility
// bridge makes it at start-up) has libdbus launch a bus daemon on the display
// (dbus-launch --autolaunch): it costs the start-up a daemon's launch and
// outlives the program, serving nobody. Where no session bus is set and none
// is at its usual place, this makes such connections fail at once instead,
// for the program and what it starts; everything that would use the bus then
// finds none there, as where no service answers. Call before the application
// object exists.
void refuseAutolaunchedSessionBus();

} // namespace window
