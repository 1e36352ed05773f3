#include "desktop/fonts.h"

#include <QStringList>

namespace desktop {

QFont designFont(const QString &face, double points, bool bold)
{
    QFont font;
    if (face == kGothic) {
        font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                          QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (face == kPGothic) {
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                          QStringLiteral("sans-serif")});
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(face);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace desktop
