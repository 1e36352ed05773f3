#pragma once

#include <QObject>
#include <QString>

#include "core/colorvalue.h"
#include "core/target.h"

#include <optional>

namespace controls {
class Button;
class Label;
class TextBox;
} // namespace controls

namespace extended {

class CssColorHost;

// "CSSの色" as one unit: a field that takes a colour as CSS writes it (a value
// or a whole declaration), the button "適用" (Enter in the field is the same),
// and a read-out of what came of it: the code and, where it applies, that the
// colour was brought into sRGB or that its alpha was blended over what it is
// painted on. A colour that cannot be read is refused with a message and
// changes nothing. The window that shows the controls places them.
class CssColorTool : public QObject
{
    Q_OBJECT
public:
    // The host outlives the tool.
    CssColorTool(CssColorHost &host, QObject *parent);

    controls::Label *caption() const { return m_caption; }
    controls::TextBox *field() const { return m_field; }
    controls::Button *applyButton() const { return m_apply; }
    controls::Label *readOut() const { return m_readOut; }

    // What the read-out says for a result: the code, then the notes, the
    // first on the code's line and each further one on a line of its own.
    static QString readOutText(const QString &code, const QStringList &notes);

public Q_SLOTS:
    // Meant for the model's change signal: the read-out tells what the last
    // "適用" did only while the colour it applied to still is that colour;
    // once that colour changes, it is cleared.
    void colorsChanged();

private:
    void Apply_Click();
    void clearReadOut();

    // What the read-out speaks of. The colour arrives after the hex field's
    // deferred parse, so the read-out holds until the colour has been seen.
    struct Applied
    {
        core::Target target = core::Target::Text;
        core::ColorValue colour = 0;
        bool seen = false;
    };
    std::optional<Applied> m_applied;

    CssColorHost &m_host;
    controls::Label *m_caption;
    controls::TextBox *m_field;
    controls::Button *m_apply;
    controls::Label *m_readOut;
};

} // namespace extended
