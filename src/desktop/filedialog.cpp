#include "desktop/filedialog.h"

#include "desktop/fileiconprovider.h"
#include "desktop/messageboxes.h"
#include "desktop/savefiles.h"

#include <QFileDialog>
#include <QListView>
#include <QSplitter>
#include <QWindow>

#include <algorithm>

namespace desktop {

namespace {

// Qt's dialog gives its side bar of places a fixed share of its width, which
// cuts their names short in Japanese ("コンピ…"): it is widened to the widest
// of them as the dialog shows, once it is laid out and before it is drawn.
void fitSideBar(QFileDialog &dialog)
{
    auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!sidebar || !sidebar->model() || !splitter || splitter->count() != 2)
        return;
    int widest = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        widest = std::max(widest, sidebar->sizeHintForIndex(sidebar->model()->index(row, 0)).width());
    // What the list's frame and margins take beside its viewport.
    const int wanted = widest + (sidebar->width() - sidebar->viewport()->width()) + 2;
    QList<int> sizes = splitter->sizes();
    const int total = sizes[0] + sizes[1];
    if (sizes[0] >= wanted || total <= 0)
        return;
    // The list of files keeps at least two thirds of the width.
    sizes[0] = std::min(wanted, total / 3);
    sizes[1] = total - sizes[0];
    splitter->setSizes(sizes);
}

void fitSideBarOnShow(QFileDialog &dialog)
{
    // The window exists from here on, so that its showing can be heard.
    static_cast<void>(dialog.winId());
    if (QWindow *window = dialog.windowHandle())
        QObject::connect(window, &QWindow::visibleChanged, &dialog, [&dialog](bool visible) {
            if (visible)
                fitSideBar(dialog);
        });
}

} // namespace

QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        // Qt reads the patterns from the last parenthesis, so a description
        // with parentheses of its own stays whole.
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

namespace {

// What every dialog of the program shares: no entry is opened to learn its
// type or icon.
// provider outlives the dialog, whose list asks it from a thread of its own.
void judgeByNameAlone(QFileDialog &dialog, FileIconProvider &provider)
{
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&provider);
}

} // namespace

bool FileDialog::showOpen(QWidget *parent)
{
    std::optional<QString> chosen;
    if (const auto &responder = FileDialogResponder::current()) {
        chosen = responder(m_request);
    } else {
        FileIconProvider provider;
        QFileDialog dialog(parent, m_request.title);
        judgeByNameAlone(dialog, provider);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The description already names the patterns; the list would repeat it.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const QStringList filters = nameFilters(m_request.filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!m_request.fileName.isEmpty())
            dialog.selectFile(m_request.fileName);
        fitSideBarOnShow(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen || chosen->isEmpty())
        return false;
    m_request.fileName = *chosen;
    return true;
}

namespace {

// The extension of a filter entry's first pattern: "gpl" for "*.gpl"; none for "*".
QString suffixOf(const QString &nameFilter)
{
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const QString first = nameFilter.mid(open + 1).section(QLatin1Char(' '), 0, 0);
    return first.startsWith(QLatin1String("*.")) ? first.mid(2).remove(QLatin1Char(')')) : QString();
}

// Which entry the dialog means: it names the chosen one with its last
// parenthesis taken off when the details are hidden.
int entryIndex(const QStringList &filters, const QString &shown)
{
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString &f = filters[i];
        if (f == shown || f.left(f.lastIndexOf(QLatin1Char('('))).trimmed() == shown)
            return int(i);
    }
    return 0;
}

} // namespace

namespace {

// Qt's dialog silently stays open on a name longer than the folder allows
// (counted in characters, not bytes): it says why first.
class SaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            if (const QString why = fileNameRefusal(files.constFirst()); !why.isEmpty()) {
                msgBox(why, kMbWarning);
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

bool FileDialog::showSave(QWidget *parent)
{
    std::optional<SaveDialogChoice> chosen;
    if (const auto &responder = SaveDialogResponder::current()) {
        chosen = responder(m_request);
    } else {
        FileIconProvider provider;
        SaveDialog dialog(parent, m_request.title);
        judgeByNameAlone(dialog, provider);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const QStringList filters = nameFilters(m_request.filter);
        // Followed by the signal: selectedNameFilter() would give the shortened
        // text of the combo box.
        int index = 0;
        if (!filters.isEmpty()) {
            index = std::clamp(m_request.filterIndex, 0, int(filters.size() - 1));
            dialog.setNameFilters(filters);
            dialog.selectNameFilter(filters[index]);
            dialog.setDefaultSuffix(suffixOf(filters[index]));
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                             [&dialog, &index, &filters](const QString &f) {
                                 index = entryIndex(filters, f);
                                 dialog.setDefaultSuffix(suffixOf(filters[index]));
                             });
        }
        if (!m_request.fileName.isEmpty())
            dialog.selectFile(m_request.fileName);
        fitSideBarOnShow(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = SaveDialogChoice{dialog.selectedFiles().constFirst(), index};
    }
    if (!chosen || chosen->path.isEmpty())
        return false;
    m_request.fileName = chosen->path;
    m_request.filterIndex = chosen->filterIndex;
    return true;
}

} // namespace desktop
