#include "desktop/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace desktop {

namespace {

// The first installed family of the list, alone. A font given several
// families makes Qt work out the system's whole fallback chain for each of
// them when the font is first used, a few milliseconds of start-up each;
// with one family that is done only for a character the family lacks.
// Which families are installed is known once the application is; before,
// the list stays whole.
QStringList firstInstalled(const QStringList &families)
{
    if (!QGuiApplication::instance())
        return families;
    for (const QString &family : families) {
        if (QFontDatabase::hasFamily(family))
            return {family};
    }
    return families;
}

} // namespace

QFont designFont(const QString &face, double points, bool bold)
{
    QFont font;
    if (face == kGothic) {
        static const QStringList gothic = firstInstalled(
            {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
             QStringLiteral("monospace")});
        font.setFamilies(gothic);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (face == kPGothic) {
        static const QStringList pGothic = firstInstalled(
            {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
             QStringLiteral("sans-serif")});
        font.setFamilies(pGothic);
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(face);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace desktop
