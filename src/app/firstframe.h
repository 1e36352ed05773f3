#pragma once

class QWidget;

// Makes ready, before the window is shown, what its first paint would
// otherwise make on the way: the font engines of every font and size its
// controls use with the glyphs of their texts, and the kept drawings of its
// picture boxes (the hue bar's picture, the palette's slots). The paint at the
// map then finds them and the window shows complete at once, instead of
// mapping black while its fonts load. Call just before show().
void prepareFirstFrame(QWidget &window);
