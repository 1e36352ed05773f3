#pragma once

#include "recent/recentcolours.h"
#include "recent/recenthost.h"

#include "history/pairhistory.h"

#include <QObject>

class QWidget;

namespace recent {

class RecentRow;

// The recent colours as one unit: the list, fed by the steps of the colour
// pair (each colour a step brought in), the row that shows it and applies a
// colour, and the setting that keeps it between runs ("ExtendedView/recent").
// A damaged entry of the setting is dropped; a setting that cannot be written
// is said once a run. Another window sharing the settings keeps its own
// colours: each save puts this window's new ones on what the setting holds.
class RecentTool : public QObject
{
    Q_OBJECT
public:
    static inline const QString kSettingKey = QStringLiteral("ExtendedView/recent");

    // The host outlives the tool; the row starts as a hidden child of parent.
    RecentTool(RecentHost &host, QWidget *parent);

    RecentRow *row() const { return m_row; }
    const RecentColours &colours() const { return m_list; }

    // Reads the setting into the row.
    void startUp();

public Q_SLOTS:
    // Meant for the history's steps: the colours the step changed come first,
    // the target's last, so it is the newest.
    void stepRecorded(const history::PairState &before, const history::PairState &after);

private:
    void add(core::ColorValue colour);
    void save();

    RecentColours m_list;
    // The colours this window brought in since its last save, oldest first.
    QList<core::ColorValue> m_unsaved;
    RecentRow *m_row;
    bool m_savePending = false;
    bool m_toldSaveFailed = false;
};

} // namespace recent
