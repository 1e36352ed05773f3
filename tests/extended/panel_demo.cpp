// Shows the extended view with fixed colours, for the accessibility test to
// read from outside: panel_demo [TEXT BACKGROUND] [--grab FILE]. The colours
// are codes (RRGGBB), 777777 on FFFFFF by default; --grab saves the panel as a
// picture and ends.
#include "fakehost.h"

#include "desktop/application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    desktop::initApplication(app);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString grab;
    if (const qsizetype at = args.indexOf(QStringLiteral("--grab")); at >= 0 && at + 1 < args.size()) {
        grab = args[at + 1];
        args.remove(at, 2);
    }
    FakeHost host;
    if (args.size() == 2) {
        bool ok1 = false, ok2 = false;
        host.text = code(args[0].toUInt(&ok1, 16));
        host.background = code(args[1].toUInt(&ok2, 16));
        if (!ok1 || !ok2) {
            std::fprintf(stderr, "panel_demo: the colours are codes such as 777777\n");
            return 2;
        }
    } else {
        host.text = code(0x777777);
        host.background = code(0xFFFFFF);
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("panel_demo"));
    extended::ExtendedView view(host, &window);
    host.view = &view;
    window.resize(view.size());
    window.show();
    if (!grab.isEmpty()) {
        QTimer::singleShot(0, &view, [&] {
            const bool saved = view.grab().save(grab);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
