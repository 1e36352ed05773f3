#pragma once

#include "core/target.h"

#include <QString>

namespace hexentry {

// What the hex entry dialog needs of the main window's colours.
class HexEntryHost
{
public:
    // The code as typed goes into the text colour's or the background colour's field.
    virtual void enterCode(core::Target field, const QString &code) = 0;

protected:
    ~HexEntryHost() = default;
};

} // namespace hexentry
