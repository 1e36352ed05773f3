#pragma once

#include "desktop/standin.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace desktop {

// What a file-open dialog is asked to show.
struct FileDialogRequest
{
    QString title;
    QString filter;   // entries as "description|patterns|description|patterns"
    QString fileName; // the name the dialog starts with
    int filterIndex = 0; // the filter entry the dialog starts with (0 = the first)
};

// What a file-save dialog answers: the path, and the filter entry chosen.
struct SaveDialogChoice
{
    QString path;
    int filterIndex = 0;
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

    // The filter entry chosen in the last save dialog, or the one to start with.
    void setFilterIndex(int index) { m_request.filterIndex = index; }
    int filterIndex() const { return m_request.filterIndex; }

    // Shows the dialog, modal over parent. True when the user chose a file.
    bool showOpen(QWidget *parent);
    // The same for saving: any name may be typed, a name without an extension
    // takes the one of the chosen filter entry, and the dialog asks before an
    // existing file is replaced. The chosen path comes back in the file name
    // and the chosen entry in the filter index; a cancel leaves both.
    bool showSave(QWidget *parent);

private:
    FileDialogRequest m_request;
};

// The filter entries as Qt's name filters ("description (p1 p2)").
QStringList nameFilters(const QString &filter);

// Replaces the dialog for as long as the guard lives: the responder sees each
// request and answers at once with a path, or nothing for a cancel. Tests use
// it to answer the dialog without a person.
using FileDialogResponder = StandIn<std::optional<QString>(const FileDialogRequest &), struct FileDialogTag>;
// The same for the save dialog, which also answers with a filter entry.
using SaveDialogResponder =
    StandIn<std::optional<SaveDialogChoice>(const FileDialogRequest &), struct SaveDialogTag>;

} // namespace desktop
