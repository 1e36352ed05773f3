#include "resources/pictures/drawing.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace resources {

namespace {

// Debian's IPA gothic faces (fonts-ipafont-gothic): the fixed-pitch one for the
// addresses, the proportional one for the logo.
constexpr const char *kGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char *kPGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

QString &gothicFamily()
{
    static QString family;
    return family;
}

QString &pgothicFamily()
{
    static QString family;
    return family;
}

bool loadFont(const char *file, QString &family, QString *why)
{
    if (!family.isEmpty())
        return true;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        if (why)
            *why = QStringLiteral("cannot load the font %1 (package fonts-ipafont-gothic)")
                       .arg(QString::fromLatin1(file));
        return false;
    }
    family = families.first();
    return true;
}

// Grey-level antialiasing, and hinting chosen here rather than by the desktop's
// font settings, so the pixels depend on the font file alone.
QFont pictureFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setKerning(false);
    return font;
}

const QColor kWindowBack(90, 96, 114);
const QColor kLinkText(232, 238, 255);
const QColor kCard(244, 246, 251);
const QColor kInk(50, 54, 66);

} // namespace

bool loadDrawingFonts(QString *why)
{
    return loadFont(kGothicFile, gothicFamily(), why) && loadFont(kPGothicFile, pgothicFamily(), why);
}

QImage drawLinkPicture(const QString &address, QSize size, QString *why)
{
    const QFont font = pictureFont(gothicFamily(), 14);
    const QFontMetrics metrics(font);
    constexpr int kLeft = 2;
    const int width = metrics.horizontalAdvance(address);
    if (kLeft + width > size.width() || metrics.height() > size.height() + 2) {
        if (why)
            *why = QStringLiteral("%1 needs %2 x %3 pixels, the picture has %4 x %5")
                       .arg(address)
                       .arg(kLeft + width)
                       .arg(metrics.height())
                       .arg(size.width())
                       .arg(size.height());
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWindowBack);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(kLinkText);
    // The glyphs' box centred in the height, the underline just under the baseline.
    const int baseline = (size.height() - (metrics.ascent() + metrics.descent())) / 2
                         + metrics.ascent();
    p.drawText(kLeft, baseline, address);
    p.fillRect(kLeft, std::min(baseline + 2, size.height() - 1), width, 1, kLinkText);
    return image;
}

QImage drawLogo()
{
    QImage image(kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A light card with rounded corners.
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, kLogoSize.width() - 1, kLogoSize.height() - 1), 6, 6);
    p.fillPath(card, kCard);

    // The mark, four colour tiles as in a palette, and the name beside it,
    // centred together over the rule.
    const QFont nameFont = pictureFont(pgothicFamily(), 13, true);
    const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(QStringLiteral("Tintelo"));
    constexpr int kTile = 7, kMark = 2 * kTile + 1, kGap = 4;
    const int left = (kLogoSize.width() - (kMark + kGap + nameWidth)) / 2;
    const QColor tiles[4] = {QColor(116, 132, 207), QColor(230, 112, 84), QColor(104, 186, 138),
                             QColor(90, 96, 114)};
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 4; ++i)
        p.fillRect(left + (i % 2) * (kTile + 1), 9 + (i / 2) * (kTile + 1), kTile, kTile, tiles[i]);

    p.setPen(kInk);
    p.setFont(nameFont);
    p.drawText(QRect(left + kMark + kGap, 6, nameWidth + 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tintelo"));
    p.fillRect(6, 29, kLogoSize.width() - 12, 1, QColor(116, 132, 207));
    p.setFont(pictureFont(pgothicFamily(), 12));
    p.drawText(QRect(0, 31, kLogoSize.width(), 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("project"));
    return image;
}

} // namespace resources
