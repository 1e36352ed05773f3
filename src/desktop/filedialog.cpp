#include "desktop/filedialog.h"

#include "desktop/fileiconprovider.h"

#include <QFileDialog>

#include <algorithm>

namespace desktop {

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

bool FileDialog::showSave(QWidget *parent)
{
    std::optional<SaveDialogChoice> chosen;
    if (const auto &responder = SaveDialogResponder::current()) {
        chosen = responder(m_request);
    } else {
        FileIconProvider provider;
        QFileDialog dialog(parent, m_request.title);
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
