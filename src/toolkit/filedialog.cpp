#include "filedialog.h"

#include <QFileDialog>

namespace toolkit {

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

bool FileDialog::showOpen(QWidget *parent)
{
    std::optional<QString> chosen;
    if (const auto &responder = FileDialogResponder::current()) {
        chosen = responder(m_request);
    } else {
        QFileDialog dialog(parent, m_request.title);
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

} // namespace toolkit
