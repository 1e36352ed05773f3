#pragma once

#include <QString>

class QApplication;

namespace toolkit {

// Whether the platform Qt would use can show windows. When it cannot, why
// receives one line for the user. Call before the application object exists:
// Qt aborts when it cannot reach a display.
bool displayReachable(QString *why);

// Settings every window relies on: the program's name, the widget style whose
// metrics the twips layouts were made for, and the default font.
void initApplication(QApplication &app);

} // namespace toolkit
