// Makes the kept pictures again: makepictures <folder> writes logo.png,
// link1.png and link2.png into the folder.
#include "resources/pictures/drawing.h"

#include "resources/pictures/addresses.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QString why;
    if (!resources::loadDrawingFonts(&why)) {
        std::fprintf(stderr, "makepictures: %s\n", qPrintable(why));
        return 1;
    }
    const struct
    {
        const char *file;
        QImage image;
    } outputs[] = {
        {"logo.png", resources::drawLogo()},
        {"link1.png", resources::drawLinkPicture(QLatin1String(resources::kMakerAddress),
                                                resources::kLink1Size, &why)},
        {"link2.png", resources::drawLinkPicture(QLatin1String(resources::kProgramAddress),
                                                resources::kLink2Size, &why)},
    };
    for (const auto &out : outputs) {
        const QString path = folder.filePath(QLatin1String(out.file));
        if (out.image.isNull()) {
            std::fprintf(stderr, "makepictures: %s: %s\n", out.file, qPrintable(why));
            return 1;
        }
        if (!out.image.save(path, "PNG")) {
            std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
