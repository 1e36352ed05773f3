#pragma once

#include <QImage>
#include <QString>

namespace toolkit::clipboard {

// The system clipboard, as the windows use it.
void clear();

// Replaces everything the clipboard holds by this text alone, as plain text,
// in one step (so that no moment passes with the clipboard empty, which some
// clipboard managers answer by putting back their last entry). Returns whether
// the clipboard now holds the text; false when the platform refused it.
bool setText(const QString &text);
QString text();
bool hasImage();
QImage image();

// While one lives, setText is refused as a platform may refuse it; tests use it
// to reach what the windows do then.
class RefusingSetText
{
public:
    RefusingSetText();
    ~RefusingSetText();
    RefusingSetText(const RefusingSetText &) = delete;
    RefusingSetText &operator=(const RefusingSetText &) = delete;
};

} // namespace toolkit::clipboard
