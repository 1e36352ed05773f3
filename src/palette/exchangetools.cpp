#include "palette/exchangetools.h"

#include "palette/palette.h"
#include "palette/paletteexchange.h"

#include "controls/accessible.h"
#include "controls/button.h"
#include "desktop/droppedfile.h"
#include "desktop/messageboxes.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QDropEvent>
#include <QWidget>

namespace palette {

namespace {

controls::Button *makeButton(const char *name, const QString &caption)
{
    return controls::named(new controls::Button(caption), QLatin1String(name), caption);
}

} // namespace

ExchangeTools::ExchangeTools(Palette &palette, QWidget *dropArea, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
    , m_dropArea(dropArea)
    // Parented by the window that places them.
    , m_export(makeButton("PaletteExport", QStringLiteral("パレット書き出し…")))
    , m_import(makeButton("PaletteImport", QStringLiteral("パレット読み込み…")))
{
    m_exportDialog.setDialogTitle(QStringLiteral("パレット書き出し"));
    m_exportDialog.setFilter(exportFilter());
    m_exportDialog.setFileName(kExchangeName);
    m_importDialog.setDialogTitle(QStringLiteral("パレット読み込み"));
    m_importDialog.setFilter(importFilter());

    connect(m_export, &QPushButton::clicked, this, &ExchangeTools::PaletteExport_Click);
    connect(m_import, &QPushButton::clicked, this, &ExchangeTools::PaletteImport_Click);
    // The slots take no drops themselves, so a drop anywhere on the frame
    // reaches it.
    m_dropArea->setAcceptDrops(true);
    m_dropArea->installEventFilter(this);
}

void ExchangeTools::PaletteExport_Click()
{
    const QString typed = m_exportDialog.fileName();
    if (!m_exportDialog.showSave(m_dropArea->window()))
        return; // cancelled: nothing is written
    // The typed name's extension decides over the entry chosen in the list.
    const ExportTarget target = exportTarget(m_exportDialog.fileName(), m_exportDialog.filterIndex());
    if (target.path != m_exportDialog.fileName() && QFileInfo::exists(target.path)) {
        // The dialog asked about the name as typed, not the one written.
        if (desktop::msgBox(QStringLiteral("%1 はすでにあります。\n置き換えますか？")
                                .arg(QDir::toNativeSeparators(target.path)),
                            desktop::kMbYesNo | desktop::kMbQuestion)
            != desktop::kIdYes) {
            m_exportDialog.setFileName(typed);
            return;
        }
    }
    // The next export starts from what this one wrote.
    m_exportDialog.setFileName(target.path);
    m_exportDialog.setFilterIndex(exportIndexOf(target.format));
    const Names &slotNames = m_palette.slotNames();
    const QStringList names(slotNames.begin(), slotNames.end());
    ExportOriginals originals;
    for (int i = 0; i < kSlots; ++i) {
        if (const std::optional<SlotOriginal> &kept = m_palette.slotOriginal(i))
            originals[size_t(i)] = kept->colour;
    }
    QString message;
    if (!exportPalette(target.path, target.format, m_palette.slotValues(), names, m_palette.paletteName(),
                       originals, &message))
        desktop::msgBox(message, desktop::kMbWarning);
}

void ExchangeTools::PaletteImport_Click()
{
    if (m_importDialog.showOpen(m_dropArea->window()))
        importFile(m_importDialog.fileName());
}

void ExchangeTools::importFile(const QString &path)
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
    Names names;
    for (qsizetype i = 0; i < imported.names.size() && i < qsizetype(names.size()); ++i)
        names[size_t(i)] = imported.names[i];
    Originals originals;
    for (int i = 0; i < kSlots; ++i) {
        if (const std::optional<core::WideColor> &original = imported.originals[size_t(i)])
            originals[size_t(i)] = SlotOriginal{imported.values[size_t(i)], *original};
    }
    m_palette.replaceSlots(imported.values, names, originals);
    QStringList told;
    if (imported.leftOut > 0)
        told << leftOutMessage(imported);
    if (!read.note.isEmpty())
        told << read.note;
    if (!told.isEmpty())
        desktop::msgBox(told.join(QLatin1Char('\n')));
}

bool ExchangeTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dropArea)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (desktop::droppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = desktop::droppedFile(drop->mimeData());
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
