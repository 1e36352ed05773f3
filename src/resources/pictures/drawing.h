#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The drawing of the pictures that are kept as PNG files: the maker's logo and
// the two link pictures. The program shows the kept files; these functions
// make them again (makepictures) and let a test check that they still match.
namespace resources {

inline constexpr QSize kLogoSize(75, 50);
inline constexpr QSize kLink1Size(208, 16);
inline constexpr QSize kLink2Size(267, 16);

// Loads the fonts the pictures are drawn with, from their files, so that the
// pictures come out the same wherever they are made. On failure, why says
// which file is missing.
bool loadDrawingFonts(QString *why);

// A link picture: the address, underlined, on the window's back colour, left
// aligned. Null, with why set, when the text does not fit the size.
QImage drawLinkPicture(const QString &address, QSize size, QString *why);

// The maker's logo on a transparent background.
QImage drawLogo();

} // namespace resources
