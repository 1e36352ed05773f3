#pragma once

#include "standin.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace toolkit {

// What a file-open dialog is asked to show.
struct FileDialogRequest
{
    QString title;
    QString filter;   // entries as "description|patterns|description|patterns"
    QString fileName; // the name the dialog starts with
};

// The file-open dialog of the windows: a title, a filter and a file name; the
// chosen path comes back in the file name. A cancelled dialog leaves the file
// name as it was.
class FileDialog
{
public:
    void setDialogTitle(const QString &title) { m_request.title = title; }
    // Description and patterns joined by a vertical bar, patterns separated by
    // semicolons; several entries follow one another the same way.
    void setFilter(const QString &filter) { m_request.filter = filter; }
    QString filter() const { return m_request.filter; }
    void setFileName(const QString &name) { m_request.fileName = name; }
    QString fileName() const { return m_request.fileName; }

    // Shows the dialog, modal over parent. True when the user chose a file.
    bool showOpen(QWidget *parent);

private:
    FileDialogRequest m_request;
};

// The filter entries as Qt's name filters ("description (p1 p2)").
QStringList nameFilters(const QString &filter);

// Replaces the dialog for as long as the guard lives: the responder sees each
// request and answers at once with a path, or nothing for a cancel. Tests use
// it to answer the dialog without a person.
using FileDialogResponder = StandIn<std::optional<QString>(const FileDialogRequest &), struct FileDialogTag>;

} // namespace toolkit
