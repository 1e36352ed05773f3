#include "recent/recenttool.h"

#include "recent/recentrow.h"

#include "desktop/messageboxes.h"
#include "desktop/settings.h"

namespace recent {

RecentTool::RecentTool(RecentHost &host, QWidget *parent)
    : QObject(parent)
    , m_row(new RecentRow(host, parent))
{
    m_row->hide();
}

void RecentTool::startUp()
{
    m_list = RecentColours::fromText(desktop::readSetting(kSettingKey));
    m_unsaved.clear();
    m_row->showColours(m_list);
}

void RecentTool::stepRecorded(const history::PairState &before, const history::PairState &after)
{
    const bool text = after.text != before.text;
    const bool background = after.background != before.background;
    const bool targetIsText = after.target == core::Target::Text;
    if (background && targetIsText)
        add(after.background);
    if (text)
        add(after.text);
    if (background && !targetIsText)
        add(after.background);
}

void RecentTool::add(core::ColorValue colour)
{
    if (!m_list.add(colour))
        return;
    m_unsaved.append(colour);
    m_row->showColours(m_list);
    // Saved once the step's own work is done: a step ends inside a mouse
    // release, which a message box must not interrupt.
    if (!m_savePending) {
        m_savePending = true;
        QMetaObject::invokeMethod(this, &RecentTool::save, Qt::QueuedConnection);
    }
}

void RecentTool::save()
{
    m_savePending = false;
    // What another window saved meanwhile stays, with this window's colours
    // newest; a setting that holds none (unreadable, say) leaves this list.
    const RecentColours stored = RecentColours::fromText(desktop::readSetting(kSettingKey));
    if (!stored.isEmpty()) {
        RecentColours merged = stored;
        for (core::ColorValue colour : std::as_const(m_unsaved))
            merged.add(colour);
        if (!(merged == m_list)) {
            m_list = merged;
            m_row->showColours(m_list);
        }
    }
    if (desktop::writeSetting(kSettingKey, m_list.toText())) {
        m_unsaved.clear();
        return;
    }
    if (m_toldSaveFailed)
        return;
    m_toldSaveFailed = true;
    desktop::msgBox(QStringLiteral("最近の色を保存できませんでした。\n\n%1\n\n"
                                   "次に起動したときは、前に保存した最近の色が出ます。")
                        .arg(desktop::settingsFile()),
                    desktop::kMbWarning);
}

} // namespace recent
