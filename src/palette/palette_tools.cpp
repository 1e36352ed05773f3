// The palette's tools in the extended view: the 40 slots written to another
// program's palette file, and a palette file read into the slots, chosen in
// the file dialog or dropped on the palette's frame.
#include "palette/palette.h"

#include "palette/paletteexchange.h"

#include "controls/button.h"
#include "desktop/messageboxes.h"
#include "controls/picturebox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace palette {

namespace {

// The one local file a drag carries; empty for anything else (text, several
// files, a remote address), which the frame then does not take.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    return urls.front().toLocalFile();
}

} // namespace

void Palette::connectTools(const Tools &tools)
{
    m_exportDialog.setDialogTitle(QStringLiteral("パレット書き出し"));
    m_exportDialog.setFilter(exportFilter());
    m_exportDialog.setFileName(kExchangeName);
    m_importDialog.setDialogTitle(QStringLiteral("パレット読み込み"));
    m_importDialog.setFilter(importFilter());

    connect(tools.exportButton, &QPushButton::clicked, this, &Palette::PaletteExport_Click);
    connect(tools.importButton, &QPushButton::clicked, this, &Palette::PaletteImport_Click);
    m_dropArea = tools.dropArea;
    // The slots take no drops themselves, so a drop anywhere on the frame
    // reaches it.
    m_dropArea->setAcceptDrops(true);
    m_dropArea->installEventFilter(this);
}

QWidget *Palette::dialogParent() const { return ColPlt[0]->window(); }

void Palette::PaletteExport_Click()
{
    if (!m_exportDialog.showSave(dialogParent()))
        return; // cancelled: nothing is written
    // The dialog offers only the three entries; anything else is the first.
    const ExchangeFormat format =
        exportFormatAt(m_exportDialog.filterIndex()).value_or(kExchangeFormats.front());
    QString message;
    if (!exportPalette(m_exportDialog.fileName(), format, m_slotValues, &message))
        desktop::msgBox(message, desktop::kMbWarning);
}

void Palette::PaletteImport_Click()
{
    if (m_importDialog.showOpen(dialogParent()))
        importFile(m_importDialog.fileName());
}

void Palette::importFile(const QString &path)
{
    // Read before asking: a file that cannot be taken is said so at once,
    // rather than after the user agreed to lose the palette for it.
    const Import read = importPalette(path);
    if (!read.ok()) {
        desktop::msgBox(read.message, desktop::kMbWarning);
        return;
    }
    if (desktop::msgBox(QStringLiteral("現在のパレットを置き換えますか？"),
                        desktop::kMbYesNo | desktop::kMbQuestion)
        != desktop::kIdYes)
        return;
    const ImportedSlots imported = importedSlots(read.swatches);
    for (int i = 0; i < kSlots; ++i) {
        setSlotValue(i, imported.values[size_t(i)]);
        m_paletteStore.changed(i);
    }
    // Saved as an add saves, so an instance's adds made meanwhile and a
    // damaged file kept aside are handled the same way. The selection stays.
    SavePalette();
    if (imported.leftOut > 0)
        desktop::msgBox(leftOutMessage(imported));
}

bool Palette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dropArea)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // After the drop has ended: the source waits for its answer, and the
        // question below waits for the user.
        QMetaObject::invokeMethod(this, [this, path] { importFile(path); },
                                  Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace palette
