#pragma once

class QWidget;

// Draws the window once, off the screen, before it is shown: the fonts of
// every size it uses, their glyphs and the style's pictures are then ready, so
// that the paint at its map only copies what is known and the window shows
// complete at once, never black while its fonts load. Call just before show().
void prepareFirstFrame(QWidget &window);
