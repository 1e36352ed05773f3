// Renders the program's SVG icon at the sizes of the hicolor icon theme: a PNG
// of each for the theme, and the raw pixels (premultiplied ARGB32, row after
// row) for the windows' icon, which must show without decoding anything.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: makeicons ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "makeicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        svg.render(&p);
        p.end();
        const QString path = QStringLiteral("%1/%2.png").arg(out).arg(size);
        QFile raw(QStringLiteral("%1/%2.argb32").arg(out).arg(size));
        const bool rawWritten = raw.open(QIODevice::WriteOnly)
                                && raw.write(reinterpret_cast<const char *>(icon.constBits()),
                                             icon.sizeInBytes())
                                       == icon.sizeInBytes();
        if (!icon.save(path) || !rawWritten) {
            std::fprintf(stderr, "makeicons: cannot write the %d-pixel icon into %s\n", size,
                         qPrintable(out));
            return 1;
        }
    }
    return 0;
}
