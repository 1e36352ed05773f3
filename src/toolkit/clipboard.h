#pragma once

#include <QImage>
#include <QString>

namespace toolkit::clipboard {

// The system clipboard, as the windows use it.
void clear();
void setText(const QString &text);
QString text();
bool hasImage();
QImage image();

} // namespace toolkit::clipboard
