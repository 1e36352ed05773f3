// The image window's load path on any file: a damaged BMP, GIF, JPEG (or any
// other bytes) must end in a picture or in one of the reasons the window tells
// the user, never in a crash or a hang.
#include "fuzztarget.h"
#include "pictures/picturefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
// Well inside the run's memory limit (run-fixed.sh), and the same on every
// machine: what a run finds must not depend on the machine's free memory.
constexpr qint64 kFuzzPictureBytes = qint64(256) << 20;

QString scratchPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("tintelo-fuzz-%1.img").arg(getpid()));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv); // the image plugins are found through it
    pictures::allowLargePictures();
    static const pictures::AvailableMemoryStandIn fixedMemory([] { return kFuzzPictureBytes; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(scratchPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const pictures::PictureFile loaded = pictures::loadPictureFile(scratchPath());
    const bool ok = loaded.error == pictures::PictureError::None;
    if (ok == loaded.image.isNull())
        std::abort(); // a picture exactly when there is no error
    if (ok && qint64(loaded.image.width()) * loaded.image.height() * 4 > pictures::kMaxPictureBytes)
        std::abort();
    return 0;
}
