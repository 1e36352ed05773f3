// The image window under a real X server: an image that another program
// offers on the clipboard, and a close sent as a window manager sends it.
#include "imagefixture.h"

#include "desktop/clipboard.h"
#include "pictures/picturefile.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Puts a file on the X clipboard through another program, as the given type.
bool offerOnClipboard(const QString &file, const QString &type)
{
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    // xclip keeps serving the selection in the background after it returns.
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), type, QStringLiteral("-i"), file});
    return xclip.waitForFinished(10000) && xclip.exitStatus() == QProcess::NormalExit
           && xclip.exitCode() == 0;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

// What a window manager sends when the user closes a window.
void sendDeleteWindow(WId window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window);
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has handled it before the connection goes.
    free(xcb_request_check(c, xcb_send_event_checked(c, 0, xcb_window_t(window),
                                                     XCB_EVENT_MASK_NO_EVENT,
                                                     reinterpret_cast<const char *>(&event))));
    xcb_disconnect(c);
}

} // namespace

class TestForm3X11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.startWindow(); }
    void cleanup() { f.stopWindow(); }

    void pastesImageOfferedByAnotherProgram();
    void pasteOfTextTells();
    void pasteAfterTheOwnerHasGoneTells();
    void windowManagerCloseOnlyHides();
    void frozenClipboardOwnerTellsInTime();
    void pasteOfFormatNotTakenTells();
    void offerBeyondFreeMemoryIsRefused_data();
    void offerBeyondFreeMemoryIsRefused();

private:
    ImageWindowFixture f;
};

void TestForm3X11::pastesImageOfferedByAnotherProgram()
{
    const QImage image =
        blockImage(QSize(420, 300), {qRgb(255, 128, 0), qRgb(0x12, 0x34, 0x56)}, 20);
    const QString file = f.path(QStringLiteral("offered.png"));
    QVERIFY(image.save(file, "PNG"));
    QVERIFY(offerOnClipboard(file, QStringLiteral("image/png")));
    QTRY_VERIFY(desktop::clipboard::hasImage());

    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.imageSize(), image.size());
    QVERIFY(f.w->HS->isEnabled());
    QVERIFY(f.w->VS->isEnabled());
    QCOMPARE(f.w->HS->maximum(), 420 - 409 + 8);

    f.press(QPoint(25, 5));
    f.release(QPoint(25, 5));
    QCOMPARE(f.ui->Text1->text(), QStringLiteral("123456"));
    f.press(QPoint(419, 299));
    f.release(QPoint(419, 299));
    const core::ColorValue corner = controls::fromRgb(image.pixel(419, 299));
    QCOMPARE(f.ui->Text1->text(), core::HexCode(core::SplitRgb(corner)));
}

void TestForm3X11::pasteOfTextTells()
{
    f.paste(filled(QSize(64, 48), qRgb(9, 8, 7)));
    const QString file = f.path(QStringLiteral("code.txt"));
    QVERIFY(writeFile(file, "FF8000"));
    QVERIFY(offerOnClipboard(file, QStringLiteral("UTF8_STRING")));
    QTRY_COMPARE(desktop::clipboard::text(), QStringLiteral("FF8000"));

    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->texts(),
             QStringList{QStringLiteral("クリップボードには画像データはありません。")});
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("貼り付けエラー"));
    QCOMPARE(f.imageSize(), QSize(64, 48));
    QCOMPARE(f.w->PicBm->point(63, 47), core::MakeRgb(9, 8, 7));
}

// A program takes the clipboard and ends: nobody holds it, and the list of
// targets comes back empty.
void TestForm3X11::pasteAfterTheOwnerHasGoneTells()
{
    f.paste(filled(QSize(64, 48), qRgb(9, 8, 7)));
    const QString file = f.path(QStringLiteral("gone.txt"));
    QVERIFY(writeFile(file, "gone"));
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-i"), file});
    QVERIFY(xclip.waitForStarted());
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());
    xclip.kill();
    QVERIFY(xclip.waitForFinished());
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    auto owner = [&] {
        xcb_get_selection_owner_reply_t *r =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
        const xcb_window_t w = r ? r->owner : xcb_window_t(1);
        free(r);
        return w;
    };
    QTRY_COMPARE(owner(), xcb_window_t(XCB_NONE));
    xcb_disconnect(c);

    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->texts(),
             QStringList{QStringLiteral("クリップボードには画像データはありません。")});
    QCOMPARE(f.imageSize(), QSize(64, 48));
}

void TestForm3X11::windowManagerCloseOnlyHides()
{
    image::Form3 *first = f.w;
    f.paste(filled(QSize(500, 400), qRgb(1, 2, 3)));
    first->HS->setValue(40);
    sendDeleteWindow(first->winId());
    QTRY_VERIFY(!first->isVisible());
    QVERIFY(f.form->isVisible());

    QTest::mouseClick(f.ui->Command3, Qt::LeftButton);
    QCOMPARE(f.form->imageWindow(), first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(f.imageSize(), QSize(500, 400));
    QCOMPARE(f.place(), QPoint(2 - 40, 2));
}


void TestForm3X11::frozenClipboardOwnerTellsInTime()
{
    f.paste(filled(QSize(64, 48), qRgb(9, 8, 7)));
    const QString file = f.path(QStringLiteral("offered.png"));
    QVERIFY(filled(QSize(30, 20), qRgb(1, 2, 3)).save(file, "PNG"));
    // In the foreground, so that its process is the one serving the clipboard.
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), file});
    QVERIFY(xclip.waitForStarted());
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard()
                && desktop::clipboard::hasImage());
    // Frozen: it owns the clipboard but answers nothing.
    QCOMPARE(::kill(pid_t(xclip.processId()), SIGSTOP), 0);

    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    ::kill(pid_t(xclip.processId()), SIGCONT);
    xclip.kill();
    xclip.waitForFinished();
    QCOMPARE(f.messages->count(), 1);
    const desktop::Message &shown = f.messages->messages().first();
    QCOMPARE(shown.title, QStringLiteral("貼り付けエラー"));
    QVERIFY2(shown.text.contains(QStringLiteral("応答しません")), qPrintable(shown.text));
    QCOMPARE(f.imageSize(), QSize(64, 48));
    QCOMPARE(f.w->PicBm->point(63, 47), core::MakeRgb(9, 8, 7));
}

void TestForm3X11::pasteOfFormatNotTakenTells()
{
    f.paste(filled(QSize(64, 48), qRgb(9, 8, 7)));
    const QString file = f.path(QStringLiteral("drawing.svg"));
    QVERIFY(writeFile(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>"));
    QVERIFY(offerOnClipboard(file, QStringLiteral("image/svg+xml")));
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));

    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->texts(),
             QStringList{QStringLiteral("クリップボードの画像を読み込めませんでした。\n"
                                        "画像ファイルではないか、読み込めない形式です。")});
    QCOMPARE(f.imageSize(), QSize(64, 48));
}

void TestForm3X11::offerBeyondFreeMemoryIsRefused_data()
{
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<qint64>("offerBytes");
    // xclip sends up to a few megabytes in one property, more in parts.
    QTest::newRow("in one property") << qint64(1) << qint64(2);
    QTest::newRow("in parts, announced") << qint64(4) << qint64(9);
}

void TestForm3X11::offerBeyondFreeMemoryIsRefused()
{
    QFETCH(qint64, freeBytes);
    QFETCH(qint64, offerBytes);
    f.paste(filled(QSize(64, 48), qRgb(9, 8, 7)));
    // A picture's magic and then nothing: what matters is the count of bytes.
    QByteArray bytes("\x89PNG\r\n\x1A\n");
    bytes.append(QByteArray((offerBytes << 20) - bytes.size(), '\0'));
    const QString file = f.path(QStringLiteral("huge.png"));
    QVERIFY(writeFile(file, bytes));
    QVERIFY(offerOnClipboard(file, QStringLiteral("image/png")));
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());

    const pictures::AvailableMemoryStandIn freeMemory([freeBytes] { return freeBytes << 20; });
    QTest::mouseClick(f.w->Command3, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 1);
    const desktop::Message &shown = f.messages->messages().first();
    QCOMPARE(shown.title, QStringLiteral("貼り付けエラー"));
    QVERIFY2(shown.text.contains(QStringLiteral("メモリが足りません")), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QStringLiteral("空きは約 %1 MB").arg(freeBytes)),
             qPrintable(shown.text));
    QCOMPARE(f.imageSize(), QSize(64, 48));
    QCOMPARE(f.w->PicBm->point(63, 47), core::MakeRgb(9, 8, 7));
}

QTEST_MAIN(TestForm3X11)
#include "tst_form3_x11.moc"
