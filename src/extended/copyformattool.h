#pragma once

#include "core/copyformat.h"
#include "core/target.h"

#include <QObject>
#include <QString>

class QComboBox;

namespace controls {
class Button;
class Label;
} // namespace controls

namespace extended {

class CopyFormatHost;

// The copy format as one unit: the choice "コピー形式" with its caption, what
// both "COPY" buttons put on the clipboard in the chosen format, and the pair
// as CSS ("CSSをコピー", in the chosen format where it is a CSS one, else as
// #RRGGBB). It keeps the choice in the settings. The window that shows its
// controls places them.
class CopyFormatTool : public QObject
{
    Q_OBJECT
public:
    // The host outlives the tool.
    CopyFormatTool(const CopyFormatHost &host, QObject *parent);

    controls::Label *caption() const { return m_caption; }
    QComboBox *choice() const { return m_choice; }
    controls::Button *cssButton() const { return m_css; }

    // What a "COPY" button puts on the clipboard for a field: in the chosen
    // format while the choice is shown, else the code exactly as the field
    // shows it, also a lower-case or short one.
    QString copyTextOf(core::Target field) const;
    // Puts it on the clipboard, or says that it could not.
    void copyField(core::Target field) const;

    // The stored choice: 0 .. count - 1, 0 when none was stored, when the file
    // cannot be read, or when the stored one is not among the count.
    static int storedIndex(int count);

private:
    void CopyFormat_Click(int index);
    void CopyCss_Click();
    // The colour a field stands for: its code when it is a whole one, else
    // the colour the preview shows for it (a code typed half-way).
    core::Rgb fieldColour(core::Target field) const;

    const CopyFormatHost &m_host;
    controls::Label *m_caption;
    QComboBox *m_choice;
    controls::Button *m_css;
};

} // namespace extended
