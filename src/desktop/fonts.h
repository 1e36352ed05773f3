#pragma once

#include <QFont>
#include <QString>

namespace desktop {

// The font a design names, at its point size. "ＭＳ ゴシック" falls back to a
// Japanese fixed-pitch gothic (IPAGothic), "ＭＳ Ｐゴシック" to a proportional one
// (IPAPGothic); other faces are asked for as they are.
QFont designFont(const QString &face, double points, bool bold = false);

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace desktop
