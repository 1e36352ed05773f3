#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

// Profiles and tagged picture files made in the tests, and the colours they
// should give, worked out from the primaries without Little CMS.
namespace iccfixtures {

// --- Profiles ------------------------------------------------------------
// Display P3: P3 primaries, D65, sRGB's tone curve; a matrix profile.
QByteArray displayP3();
// P3's primaries and tone curve held in a table (A2B0: curves, a colour
// look-up table of gridPoints³, curves), as calibrated displays' profiles
// are; its white is D50.
QByteArray p3Table(int gridPoints = 17);
// A grey profile with a plain gamma.
QByteArray greyGamma(double gamma);
// sRGB's primaries and sRGB's own curve under another maker's hand: the white
// D65 with y given (0.3291 as a common desktop colour daemon's sRGB profile
// has it, for sRGB's 0.3290), the curve parametric, in 4096 samples of 16 bits,
// in 64 samples (too coarse to be sRGB's curve), or a plain gamma 2.2.
enum class SrgbCurve { Parametric, Sampled, Coarse, Gamma22 };
QByteArray otherSrgb(SrgbCurve curve, double whiteY = 0.3291);
// A grey profile with sRGB's curve, parametric.
QByteArray greySrgb();
// Little CMS's own conversion of one colour from the profile to its sRGB,
// relative colorimetric, 8 bits.
QRgb littleCmsToSrgb(const QByteArray &icc, QRgb colour);
// A profile of Debian's colord-data, by file name ("AdobeRGB1998.icc").
QByteArray colord(const QString &name);
// A profile with the given description (and a Japanese one, if given).
QByteArray describedP3(const QString &english, const QString &japanese = {});

// --- Tagging picture files ----------------------------------------------
// The picture in a format Qt writes ("png", "jpeg", "webp" lossless).
QByteArray encode(const QImage &image, const char *format, int quality = -1);
// A PNG of colour type 4, grey with alpha (which Qt does not write): the
// picture's red as the grey, its alpha as alpha.
QByteArray greyAlphaPng(const QImage &image);
// A JPEG with the profile in APP2 segments of at most `part` bytes each,
// written last to first when `reversed`.
QByteArray tagJpeg(const QByteArray &jpeg, const QByteArray &icc, int part = 65519,
                   bool reversed = false);
// An APP2 ICC_PROFILE segment as it stands: sequence and count given.
QByteArray jpegIccSegment(const QByteArray &data, int sequence, int count);
// Inserts bytes (whole segments) after the JPEG's SOI marker.
QByteArray insertAfterSoi(const QByteArray &jpeg, const QByteArray &segments);
// A PNG with a chunk inserted after IHDR; its CRC computed unless bad.
QByteArray addPngChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data,
                       bool badCrc = false);
// iCCP's data for a profile: name, method 0, zlib stream.
QByteArray iccpData(const QByteArray &icc);
// A lossless WebP in the extended format with an ICCP chunk; iccSize, when
// not negative, is what the chunk's length field says.
QByteArray tagWebp(const QImage &image, const QByteArray &icc, qint64 iccSize = -1);
// An uncompressed 8-bit RGB TIFF with the profile in tag 34675 (none when
// empty), in either byte order; iccOffset, when not negative, is what the
// tag's offset field says.
QByteArray tiff(const QImage &image, const QByteArray &icc, bool bigEndian,
                qint64 iccOffset = -1);

// --- Expected colours, from the primaries --------------------------------
enum class Space {
    DisplayP3,
    AdobeRgb,
    // p3Table(): P3's primaries with the PCS's white, D50, so that no value
    // of its table is negative (P3's red adapted from D65 would be, a little).
    P3Table,
};
// The sRGB colour a browser shows for `stored` in the space: through the two
// spaces' RGB-to-XYZ matrices (both white points D65), clipped to sRGB.
QRgb expectedSrgb(Space space, QRgb stored);
// A grey of the given gamma, as the sRGB grey of the same luminance.
int expectedGrey(double gamma, int stored);
// The largest difference of one channel between two colours.
int channelDistance(QRgb a, QRgb b);

} // namespace iccfixtures
