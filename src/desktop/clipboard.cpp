#include "desktop/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <utility>

namespace desktop::clipboard {

bool setText(const QString &text)
{
    if (const auto &standIn = SetTextResponder::current())
        return standIn(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // Read back: where the platform did not hand us the clipboard, this is
    // what its present owner offers, not our text.
    const QMimeData *data = clipboard->mimeData();
    return data && data->hasText() && data->text() == text;
}

QString text() { return QGuiApplication::clipboard()->text(); }

bool hasImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

void whenTaken(QObject *context, std::function<void()> done)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard()) {
        done();
        return;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    QObject::connect(clipboard, &QClipboard::changed, context, [clipboard, once](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard || clipboard->ownsClipboard() || !*once)
            return;
        std::exchange(*once, nullptr)();
    });
}

QImage image() { return QGuiApplication::clipboard()->image(); }

} // namespace desktop::clipboard
