#pragma once

#include "core/colorvalue.h"

#include <QString>

namespace mainwindow {

// Colours and texts of the main window's design, shared by its layout and by
// the colour model, which holds what the preview, the swatches, the hex fields
// and the numeric boxes show before they are set.
inline constexpr core::ColorValue kButtonGrey = 0xC0C0C0;
inline const QString kTextDesignCode = QStringLiteral("000000");       // Text1
inline const QString kBackgroundDesignCode = QStringLiteral("FFFFFF"); // Text2
inline const QString kBoxDesignText = QStringLiteral("-");             // RgbCNo

} // namespace mainwindow
