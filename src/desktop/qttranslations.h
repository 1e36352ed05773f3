#pragma once

class QCoreApplication;

// QtCore only: the command-line checks load it without the window part.
namespace desktop {

// Loads Qt's own Japanese texts (qtbase_ja.qm from Qt's translations folder)
// for the dialogs and menus Qt draws and the command line's headings. False
// when they are not installed: Qt then speaks English, and everything else
// works as before.
bool loadQtTranslations(QCoreApplication &app);

} // namespace desktop
