#pragma once

#include <QIcon>
#include <QImage>

// The program's pictures, kept in its resources.
namespace resources {

// The program's icon at the usual title bar and task bar sizes.
QIcon programIcon();

// The icon drawn at the given size (the product window shows it at 51 x 51).
QImage programIconImage(QSize size);

// The maker's logo, 75 x 50 pixels.
QImage makerLogo();

// The pictures of the two links: 1, the maker's page (208 x 16); 2, the
// program's page (267 x 16). Null for any other number.
QImage linkPicture(int link);

} // namespace resources
