// A slot's colour kept as it came (a Display P3 pick, a CSS colour) beside its
// 8-bit value: in the names file's record, through "追加", undo and a
// double-click, and out and back through the design tokens.
#include "fileaccess.h"

#include "main/form1fixture.h"
#include "desktop/filedialog.h"
#include "desktop/messageboxes.h"
#include "palette/paletteexchange.h"
#include "palette/slotnames.h"

#include "widegamut_reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using core::Target;
using palette::kSlotGrey;

namespace {

constexpr core::ColorValue kBlue3366CC = 0xCC6633; // red 0x33, green 0x66, blue 0xCC

core::WideColor p3(double r, double g, double b) { return core::WideColor{widegamut::linearSrgbOfP3({r, g, b})}; }

// Answers a question with yes and records every message.
struct Answers
{
    QStringList texts;
    desktop::MessageResponder responder{[this](const desktop::Message &m) {
        texts.append(m.text);
        return (m.style & desktop::kMbYesNo) ? desktop::kIdYes : desktop::kIdOk;
    }};
};

QByteArray namesJson(const QByteArray &records)
{
    return R"({"format": "tintelo-slot-names", "version": 1, "slots": [)" + records + "]}";
}

// A record's original as the file keeps it, in full precision.
QByteArray originalJson(const core::WideColor &colour, const char *hex)
{
    const core::Vec3 &c = colour.linearSrgb;
    return R"({"colorSpace": "srgb-linear", "components": [)" + QByteArray::number(c[0], 'g', 17) + ", "
           + QByteArray::number(c[1], 'g', 17) + ", " + QByteArray::number(c[2], 'g', 17) + R"(], "hex": ")" + hex
           + R"("})";
}

} // namespace

Q_DECLARE_METATYPE(core::WideColor)

class TestSlotOriginals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addKeepsTheOriginal_data();
    void addKeepsTheOriginal();
    void plainAddDropsIt();
    void undoRestoresItWithTheStep();
    void readBackAndApplied();
    void staleOriginalDropped();
    void damagedOriginalIgnored_data();
    void damagedOriginalIgnored();
    void tokensRoundTrip();

private:
    QString file(const char *name) const { return m_folders->program.filePath(QLatin1String(name)); }
    void start()
    {
        f.start();
        QVERIFY(f.form);
    }
    palette::Palette &pal() { return f.form->userPalette(); }
    mainwindow::ColorModel &model() { return f.form->colorModel(); }
    // The text colour and the background colour as a pick with their originals gives them.
    void setColours(core::ColorValue text, const std::optional<core::WideColor> &textOriginal,
                    core::ColorValue background, const std::optional<core::WideColor> &backgroundOriginal)
    {
        model().setPair(text, background, Target::Text, textOriginal, backgroundOriginal);
        QCOMPARE(model().original(Target::Text), textOriginal);
        QCOMPARE(model().original(Target::Background), backgroundOriginal);
    }
    palette::NamesReading namesFile() const { return palette::parseNames(readBytes(file("colplt.names"))); }
    void undo() { control<controls::Button>(*f.form, QStringLiteral("Undo"))->click(); }
    void redo() { control<controls::Button>(*f.form, QStringLiteral("Redo"))->click(); }
    void doubleClick(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestSlotOriginals::init()
{
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
    palette::Values values;
    values.fill(kSlotGrey);
    values[0] = kBlue3366CC;
    QVERIFY(writeBytes(file("colplt.qcp"), palette::formatPalette(values)));
}

void TestSlotOriginals::cleanup()
{
    f.stop();
    m_folders.reset();
}

void TestSlotOriginals::addKeepsTheOriginal_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<core::ColorValue>("code");
    QTest::addColumn<core::WideColor>("original");
    // P3's primaries and a colour between, each with the code it was fitted into.
    QTest::newRow("P3 red as text") << false << core::MakeRgb(0xFF, 0x00, 0x00) << p3(1, 0, 0);
    QTest::newRow("P3 green as background") << true << core::MakeRgb(0x00, 0xFF, 0x00) << p3(0, 1, 0);
    QTest::newRow("a P3 teal as text") << false << core::MakeRgb(0x00, 0xC0, 0xB3) << p3(0.1, 0.75, 0.7);
    // Inside sRGB, finer than 8 bits: kept as well.
    QTest::newRow("finer than 8 bits") << true << core::MakeRgb(0x33, 0x66, 0xCC)
                                       << core::WideColor{{0.0331, 0.1329, 0.6038}};
}

void TestSlotOriginals::addKeepsTheOriginal()
{
    QFETCH(bool, background);
    QFETCH(core::ColorValue, code);
    QFETCH(core::WideColor, original);
    start();
    if (background)
        setColours(0x000000, std::nullopt, code, original);
    else
        setColours(code, original, core::kWhite, std::nullopt);
    (background ? f.ui->Command8 : f.ui->Command7)->click();
    QCOMPARE(pal().slotValue(0), code);
    QCOMPARE(pal().slotOriginal(0), (palette::SlotOriginal{code, original}));
    // The palette file keeps its one form; the original goes to the names file.
    palette::Values values;
    values.fill(kSlotGrey);
    values[0] = code;
    QCOMPARE(readBytes(file("colplt.qcp")), palette::formatPalette(values));
    const palette::NamesReading names = namesFile();
    QVERIFY2(names.ok(), qPrintable(names.error));
    QCOMPARE(names.names, palette::Names{});
    QCOMPARE(names.originals[0], (palette::SlotOriginal{code, original})); // every bit of it
    for (int i = 1; i < palette::kSlots; ++i)
        QVERIFY(!names.originals[size_t(i)]);
    // Readable by a reader that knows names alone: every record has its
    // slot and a name, empty for none.
    const QJsonArray records =
        QJsonDocument::fromJson(readBytes(file("colplt.names"))).object().value(QStringLiteral("slots")).toArray();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].toObject().value(QStringLiteral("slot")).toInt(), 1);
    QVERIFY(records[0].toObject().value(QStringLiteral("name")).isString());
    QCOMPARE(records[0].toObject().value(QStringLiteral("name")).toString(), QString());
    QCOMPARE(records[0].toObject().value(QStringLiteral("original")).toObject().value(QStringLiteral("colorSpace")),
             QStringLiteral("srgb-linear"));
    QCOMPARE(f.messages->count(), 0);
}

void TestSlotOriginals::plainAddDropsIt()
{
    start();
    const core::ColorValue red = core::MakeRgb(0xFF, 0, 0);
    setColours(red, p3(1, 0, 0), core::kWhite, std::nullopt);
    f.ui->Command7->click();
    QVERIFY(pal().slotOriginal(0));
    // The same code, now plain (typed, say): the slot's colour is that code.
    setColours(red, std::nullopt, core::kWhite, std::nullopt);
    f.ui->Command7->click();
    QCOMPARE(pal().slotValue(0), red);
    QVERIFY(!pal().slotOriginal(0));
    QVERIFY(!namesFile().originals[0]);
    QCOMPARE(f.messages->count(), 0);
}

void TestSlotOriginals::undoRestoresItWithTheStep()
{
    start();
    const core::ColorValue red = core::MakeRgb(0xFF, 0, 0);
    const palette::SlotOriginal kept{red, p3(1, 0, 0)};
    setColours(red, kept.colour, core::kWhite, std::nullopt);
    f.ui->Command7->click();
    f.ui->Command8->click(); // plain white over it
    QCOMPARE(pal().slotValue(0), core::kWhite);
    QVERIFY(!pal().slotOriginal(0));
    undo();
    QCOMPARE(pal().slotValue(0), red);
    QCOMPARE(pal().slotOriginal(0), kept);
    QCOMPARE(namesFile().originals[0], kept);
    undo();
    QCOMPARE(pal().slotValue(0), kBlue3366CC);
    QVERIFY(!pal().slotOriginal(0));
    QVERIFY(!namesFile().originals[0]);
    redo();
    QCOMPARE(pal().slotOriginal(0), kept);
    QCOMPARE(namesFile().originals[0], kept);
}

void TestSlotOriginals::readBackAndApplied()
{
    // Written as the program writes it, read at start-up, and applied to the
    // background colour by a double-click: the colour keeps its original.
    const core::WideColor green = p3(0, 1, 0);
    const core::ColorValue code = core::MakeRgb(0x00, 0xFF, 0x00);
    palette::Values values;
    values.fill(kSlotGrey);
    values[4] = code;
    QVERIFY(writeBytes(file("colplt.qcp"), palette::formatPalette(values)));
    QVERIFY(writeBytes(file("colplt.names"),
                       namesJson(R"({"slot": 5, "name": "緑", "original": )" + originalJson(green, "#00ff00") + "}")));
    start();
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(pal().slotName(4), QStringLiteral("緑"));
    QCOMPARE(pal().slotOriginal(4), (palette::SlotOriginal{code, green}));
    QTest::mouseClick(f.ui->Text2, Qt::LeftButton); // the background colour is the target
    doubleClick(f.ui->ColPlt[4]);
    QTRY_COMPARE(model().backgroundColor(), code);
    QCOMPARE(model().original(Target::Background), std::optional(green));
    // A plain slot applied leaves the colour plain.
    doubleClick(f.ui->ColPlt[1]);
    QTRY_COMPARE(model().backgroundColor(), kSlotGrey);
    QVERIFY(!model().original(Target::Background));
}

void TestSlotOriginals::staleOriginalDropped()
{
    // The palette file changed by another program (or an older version):
    // the original is of another colour and is passed over without a word.
    QVERIFY(writeBytes(file("colplt.names"),
                       namesJson(R"({"slot": 1, "name": "a", "original": )" + originalJson(p3(1, 0, 0), "#ff0000") + "}")));
    start();
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(pal().slotName(0), QStringLiteral("a"));
    QVERIFY(!pal().slotOriginal(0));
}

void TestSlotOriginals::damagedOriginalIgnored_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::newRow("not an object") << QByteArray("[1, 0, 0]");
    QTest::newRow("another space") << QByteArray(R"({"colorSpace": "rec2020", "components": [1, 0, 0], "hex": "#3366cc"})");
    QTest::newRow("two components") << QByteArray(R"({"colorSpace": "srgb-linear", "components": [1, 0], "hex": "#3366cc"})");
    QTest::newRow("a string component")
        << QByteArray(R"({"colorSpace": "srgb-linear", "components": [1, "0", 0], "hex": "#3366cc"})");
    QTest::newRow("no hex") << QByteArray(R"({"colorSpace": "srgb-linear", "components": [1, 0, 0]})");
    QTest::newRow("a short hex")
        << QByteArray(R"({"colorSpace": "srgb-linear", "components": [1, 0, 0], "hex": "#36c"})");
}

void TestSlotOriginals::damagedOriginalIgnored()
{
    QFETCH(QByteArray, original);
    const QByteArray bytes = namesJson(R"({"slot": 1, "name": "brand", "original": )" + original + "}, "
                                       + R"({"slot": 2, "name": "grey"})");
    QVERIFY(writeBytes(file("colplt.names"), bytes));
    start();
    // One message; the names stand, the slot keeps its 8-bit colour.
    QCOMPARE(f.messages->count(), 1);
    const QString told = f.messages->texts().constFirst();
    QVERIFY2(told.contains(QStringLiteral("スロット 1 の元の色")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("colplt.names.bak")), qPrintable(told));
    QCOMPARE(pal().slotName(0), QStringLiteral("brand"));
    QCOMPARE(pal().slotName(1), QStringLiteral("grey"));
    QCOMPARE(pal().slotValue(0), kBlue3366CC);
    QVERIFY(!pal().slotOriginal(0));
    // The file is kept as it was: aside, before the first save of the names.
    f.ui->Command8->click();
    QCOMPARE(readBytes(file("colplt.names")), bytes);
    setColours(core::MakeRgb(0xFF, 0, 0), p3(1, 0, 0), core::kWhite, std::nullopt);
    f.ui->Command7->click();
    QCOMPARE(readBytes(file("colplt.names.bak")), bytes);
    QCOMPARE(namesFile().names[1], QStringLiteral("grey"));
    QVERIFY(namesFile().originals[0]);
    QCOMPARE(f.messages->count(), 1);
}

void TestSlotOriginals::tokensRoundTrip()
{
    start();
    // Two slots from outside sRGB (one named), one finer than 8 bits, the rest plain.
    const core::ColorValue red = core::MakeRgb(0xFF, 0, 0);
    const core::ColorValue teal = core::MakeRgb(0x00, 0xC0, 0xB3);
    QTest::mouseClick(f.ui->ColPlt[2], Qt::LeftButton);
    setColours(red, p3(1, 0, 0), teal, p3(0.1, 0.75, 0.7));
    f.ui->Command7->click();
    QTest::mouseClick(f.ui->ColPlt[3], Qt::LeftButton);
    f.ui->Command8->click();
    QVERIFY(pal().setSlotName(3, QStringLiteral("teal")));
    QTest::mouseClick(f.ui->ColPlt[5], Qt::LeftButton);
    setColours(core::MakeRgb(0x33, 0x66, 0xCC), core::WideColor{{0.0331, 0.1329, 0.6038}}, core::kWhite,
               std::nullopt);
    f.ui->Command7->click();
    const palette::Slots before = pal().held();

    const QString path = m_folders->userData.filePath(QStringLiteral("wide.tokens.json"));
    const int tokens = palette::exportIndexOf(palette::ExchangeFormat::Tokens);
    {
        const desktop::SaveDialogResponder dialog(
            [&](const desktop::FileDialogRequest &) { return desktop::SaveDialogChoice{path, tokens}; });
        control<controls::Button>(*f.form, QStringLiteral("PaletteExport"))->click();
    }
    const QByteArray written = readBytes(path);
    QVERIFY2(written.contains(R"("slot-3": {"$type": "color", "$value": {"colorSpace": "display-p3", )"
                              R"("components": [1, 0, 0], "hex": "#ff0000"}})"),
             written.constData());
    QVERIFY2(written.contains(R"("teal": {"$type": "color", "$value": {"colorSpace": "display-p3", )"
                              R"("components": [0.1, 0.75, 0.7], "hex": "#00c0b3"}})"),
             written.constData());
    // Inside sRGB: its code, as ever.
    QVERIFY2(written.contains(R"("slot-6": {"$type": "color", "$value": {"colorSpace": "srgb", )"
                              R"("components": [0.2, 0.4, 0.8], "hex": "#3366cc"}})"),
             written.constData());

    // Another palette in between, then the file read back.
    Answers answers;
    palette::Values grey;
    grey.fill(kSlotGrey);
    pal().replaceSlots(grey);
    {
        const desktop::FileDialogResponder dialog(
            [&](const desktop::FileDialogRequest &) { return std::optional<QString>(path); });
        control<controls::Button>(*f.form, QStringLiteral("PaletteImport"))->click();
    }
    QCOMPARE(pal().slotValues(), before.values);
    QCOMPARE(pal().slotNames(), before.names);
    for (int i = 0; i < palette::kSlots; ++i) {
        const std::optional<palette::SlotOriginal> &back = pal().slotOriginal(i);
        // Only what lies outside sRGB leaves with the slot.
        const bool outside = before.originals[size_t(i)] && core::OutsideSrgb(before.originals[size_t(i)]->colour);
        QCOMPARE(back.has_value(), outside);
        if (!outside)
            continue;
        QCOMPARE(back->code, before.originals[size_t(i)]->code);
        for (size_t k = 0; k < 3; ++k)
            QVERIFY2(std::abs(back->colour.linearSrgb[k] - before.originals[size_t(i)]->colour.linearSrgb[k]) < 1e-9,
                     qPrintable(QStringLiteral("slot %1").arg(i + 1)));
    }
    QCOMPARE(namesFile().originals, pal().slotOriginals());
    QCOMPARE(answers.texts.size(), 1); // the question, and nothing else
}

QTEST_MAIN(TestSlotOriginals)
#include "tst_slotoriginals.moc"
