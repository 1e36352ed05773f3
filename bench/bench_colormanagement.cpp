// Colour management's costs: opening a 24-megapixel JPEG tagged with a
// matrix profile (read the profile, decode, convert to sRGB) and an untagged
// one, each against QImageReader alone, side by side in one run; and the
// conversion of one screen pick through a display profile.
#include "benchmain.h"
#include "iccfixtures.h"
#include "pictures/picturefile.h"
#include "pictures/screenconversion.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr QSize kPhotoSize(6000, 4000);

struct Photos
{
    QTemporaryDir dir;
    QString untagged;
    QString tagged;

    Photos()
    {
        untagged = dir.filePath(QStringLiteral("untagged.jpg"));
        tagged = dir.filePath(QStringLiteral("p3.jpg"));
        const QImage photo = photoLikePicture(kPhotoSize);
        const QByteArray jpeg = iccfixtures::encode(photo, "jpeg", 90);
        write(untagged, jpeg);
        write(tagged, iccfixtures::tagJpeg(jpeg, iccfixtures::displayP3()));
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

const Photos &photos()
{
    static const Photos p;
    return p;
}

QImage decodeAlone(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

// The program's own load: the file's header and size checks, the profile
// from its bytes, the decoding, then the conversion in place.
pictures::PictureFile openManaged(const QString &path)
{
    return pictures::loadPictureFile(path);
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void openRatio(benchmark::State &state, const QString &path, bool tagged)
{
    using clock = std::chrono::steady_clock;
    double alone = 0, managed = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        QImage image = decodeAlone(path);
        benchmark::DoNotOptimize(image.constBits());
        auto t1 = clock::now();
        image = QImage();
        auto t2 = clock::now();
        pictures::PictureFile managedFile = openManaged(path);
        benchmark::DoNotOptimize(managedFile.image.constBits());
        auto t3 = clock::now();
        using Source = pictures::PictureColours::Source;
        if (managedFile.colours.source != (tagged ? Source::Converted : Source::Srgb)) {
            state.SkipWithError("the photo was not converted as its profile says");
            return;
        }
        alone += seconds(t1 - t0);
        managed += seconds(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["alone_ms"] = 1000 * alone / n;
    state.counters["managed_ms"] = 1000 * managed / n;
    state.counters["ratio"] = managed / alone;
}

} // namespace

static void BM_OpenTaggedRatio(benchmark::State &state) { openRatio(state, photos().tagged, true); }
BENCHMARK(BM_OpenTaggedRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

static void BM_OpenUntaggedRatio(benchmark::State &state) { openRatio(state, photos().untagged, false); }
BENCHMARK(BM_OpenUntaggedRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

// One pick as the screen picker makes it: the display profile of the screen
// under the pointer (the same bytes again: kept), then one pixel converted.
static void screenPick(benchmark::State &state, const QByteArray &icc)
{
    pictures::ScreenConversion conversion;
    conversion.setProfile(icc);
    const QByteArray again = QByteArray(icc.constData(), icc.size()); // a fresh copy, as read anew
    quint32 pixel = 0x123456;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        conversion.setProfile(again);
        pixel = pixel * 1664525u + 1013904223u;
        benchmark::DoNotOptimize(conversion.toSrgb(QRgb(pixel | 0xFF000000u)));
    }
    const double perPick =
        seconds(std::chrono::steady_clock::now() - start) / double(state.iterations());
    // One pick's conversion as a share of a 60 Hz frame, in per cent (goal: under 1).
    state.counters["frame_share_%"] = 100.0 * perPick * 60.0;
}

static void BM_ScreenPickConversion(benchmark::State &state)
{
    screenPick(state, iccfixtures::displayP3());
}
BENCHMARK(BM_ScreenPickConversion)->Unit(benchmark::kMicrosecond);

static void BM_ScreenPickConversionTable(benchmark::State &state)
{
    screenPick(state, iccfixtures::p3Table(33));
}
BENCHMARK(BM_ScreenPickConversionTable)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    pictures::allowLargePictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
