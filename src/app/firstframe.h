#pragma once

class QWidget;

namespace app {

// Makes ready, before the window is shown, what its first paint would
// otherwise make on the way: the font engines of every font and size its
// shown controls use, and the kept drawings of its picture boxes (the hue
// bar's picture, the palette's slots). The paint at the map then only draws,
// and the window shows sooner after its map. Call just before show().
void prepareFirstFrame(QWidget &window);

} // namespace app
