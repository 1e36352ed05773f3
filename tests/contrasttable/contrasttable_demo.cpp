// Shows the contrast table of a fixed palette (white, black, 777777, 0000FF),
// for the accessibility test to read from outside.
#include "contrasttable/contrasttablehost.h"
#include "contrasttable/contrasttablewindow.h"

#include "desktop/application.h"

#include <QApplication>

namespace {

class Host final : public contrasttable::ContrastTableHost
{
public:
    QList<core::ColorValue> paletteColors() const override
    {
        return {0xFFFFFF, 0x000000, 0xFFFFFF, 0x777777, 0xFF0000}; // 0xFF0000 is 0000FF
    }
    void makeCurrentPair(core::ColorValue, core::ColorValue) override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    desktop::initApplication(app);
    Host host;
    contrasttable::ContrastTableWindow window(host, nullptr);
    window.show();
    return app.exec();
}
