#pragma once

// The cover of a pick that is on, found among the top-level windows; null
// when none shows.

#include "screenpicker/screencover.h"

#include <QApplication>

inline screenpicker::ScreenCover *openCover()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *cover = qobject_cast<screenpicker::ScreenCover *>(w); cover && cover->isVisible())
            return cover;
    }
    return nullptr;
}
