// What a paste takes from the clipboard's offer, with the offer stood in for:
// the empty offer of a clipboard nobody holds, an owner that does not answer,
// and each kind of picture and refusal.
#include "desktop/clipboardoffer.h"
#include "pictures/clipboardimage.h"

#include <QTest>

#include <map>

namespace {

using Data = desktop::clipboard::Offer::Data;
using Status = pictures::ImageOffer::Status;

// An owner that offers the given formats (nothing: it does not answer), each
// with the given answer, and perhaps a picture of the program's own.
class FakeOffer final : public desktop::clipboard::Offer
{
public:
    std::optional<QStringList> offered;
    std::map<QString, Data> answers;
    QImage own;
    QStringList *asked = nullptr; // the formats whose bytes were asked for, kept by the test

    std::optional<QStringList> formats() override { return offered; }
    Data data(const QString &format, qint64) override
    {
        *asked << format;
        const auto it = answers.find(format);
        return it == answers.end() ? Data{} : it->second;
    }
    QImage ownImage() override { return own; }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QStringList>)

class TestClipboardImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offerIsTaken_data();
    void offerIsTaken();
};

void TestClipboardImage::offerIsTaken_data()
{
    QTest::addColumn<std::optional<QStringList>>("formats");
    QTest::addColumn<Data>("answer"); // to every format asked
    QTest::addColumn<bool>("ownImage");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const Data read{Data::Status::Read, png, 0};
    QTest::newRow("nobody holds the clipboard") << std::optional(QStringList()) << read << false
                                                << Status::NoImage << QByteArray();
    QTest::newRow("no answer") << std::optional<QStringList>() << read << false << Status::NoAnswer << QByteArray();
    QTest::newRow("text only") << std::optional(QStringList{"TARGETS", "UTF8_STRING"}) << read << false
                               << Status::NoImage << QByteArray();
    QTest::newRow("a PNG") << std::optional(QStringList{"TARGETS", "image/png"}) << read << false << Status::Bytes
                           << png;
    QTest::newRow("an SVG") << std::optional(QStringList{"image/svg+xml"}) << read << false << Status::NotAllowed
                            << QByteArray();
    // Offered as a picture but given as nothing: as any picture not taken.
    QTest::newRow("a PNG that comes empty") << std::optional(QStringList{"image/png"}) << Data{} << false
                                            << Status::NotAllowed << QByteArray();
    QTest::newRow("a PNG too large") << std::optional(QStringList{"image/png"})
                                     << Data{Data::Status::TooLarge, {}, qint64(8) << 40} << false
                                     << Status::TooLarge << QByteArray();
    QTest::newRow("the owner stops answering")
        << std::optional(QStringList{"image/png"}) << Data{Data::Status::NoAnswer, {}, 0} << false
        << Status::NoAnswer << QByteArray();
    QTest::newRow("the program's own picture") << std::optional(QStringList{"application/x-qt-image"}) << read
                                               << true << Status::Image << QByteArray();
}

void TestClipboardImage::offerIsTaken()
{
    QFETCH(std::optional<QStringList>, formats);
    QFETCH(Data, answer);
    QFETCH(bool, ownImage);
    QFETCH(Status, status);
    QFETCH(QByteArray, bytes);
    bool offered = false;
    QStringList asked; // outlives the offer, which the paste owns and ends
    const desktop::clipboard::OfferResponder standIn([&](int waitMs) {
        [&] { QCOMPARE(waitMs, pictures::kImageWaitMs); }();
        auto offer = std::make_unique<FakeOffer>();
        offer->asked = &asked;
        offer->offered = formats;
        if (formats) {
            for (const QString &f : *formats)
                offer->answers[f] = answer;
        }
        if (ownImage)
            offer->own = QImage(3, 2, QImage::Format_RGB32);
        offered = true;
        return offer;
    });
    const pictures::ImageOffer offer = pictures::imageOffer();
    QVERIFY(offered);
    QCOMPARE(offer.status, status);
    QCOMPARE(offer.bytes, bytes);
    QCOMPARE(offer.image.isNull(), !ownImage);
    if (ownImage)
        QCOMPARE(offer.image.size(), QSize(3, 2));
    // Only the formats offered are asked for, and none of an empty offer.
    for (const QString &format : std::as_const(asked))
        QVERIFY2(formats && formats->contains(format), qPrintable(format));
}

QTEST_MAIN(TestClipboardImage)
#include "tst_clipboardimage.moc"
