// The yardstick for start-up: a bare Qt window of the main window's size with
// one Japanese label, so that it pays what any window with text pays (font
// set-up and the first glyphs) and nothing of the program's own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(551, 256);
    QLabel label(QStringLiteral("ユーザーパレット"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
