#pragma once

#include "core/colorvalue.h"

#include <QList>
#include <QStringList>

namespace contrasttable {

// What the contrast table needs of the window that owns it: the palette's
// colours, and the way a pair becomes the current one. The owner tells the
// table of every change of the palette through
// ContrastTableWindow::paletteChanged().
class ContrastTableHost
{
public:
    // The palette's slots in order, repeats and all; a slot's value may lie
    // outside the colour values, and counts by its low 24 bits, as the slot
    // shows it.
    virtual QList<core::ColorValue> paletteColors() const = 0;
    // The slots' names in the same order (empty: no name); none at all when
    // the palette names nothing.
    virtual QStringList paletteNames() const { return {}; }
    // Makes text on back the current pair, as one action of the user (one
    // step to undo); the editing target stays.
    virtual void makeCurrentPair(core::ColorValue text, core::ColorValue back) = 0;

protected:
    ~ContrastTableHost() = default;
};

} // namespace contrasttable
