#pragma once

#include <QObject>
#include <QString>

#include "core/widecolor.h"

#include <optional>

class QCheckBox;

namespace controls {
class Label;
} // namespace controls

namespace extended {

// Colour management as one unit: the check box "sRGBに変換", which says whether
// pictures with a profile and screens with a display profile are converted to
// sRGB (kept in the settings; on unless the user turned it off), and the
// read-out "色の管理", which says where the last colour picked came from. The
// window that shows its controls places them, and tells it of every pick.
class ColorManagementTool : public QObject
{
    Q_OBJECT
public:
    explicit ColorManagementTool(QObject *parent);

    QCheckBox *choice() const { return m_choice; }
    controls::Label *readOut() const { return m_readOut; }
    bool converts() const;

    enum class Origin { Picture, Screen };
    // The last colour picked was converted from the profile so described;
    // an original outside sRGB is named after it, as Display P3.
    void showConverted(Origin origin, const QString &description,
                       const std::optional<core::WideColor> &original = std::nullopt);
    // The last colour picked is the value as stored: an untagged picture, a
    // screen without a display profile, the choice off, or the colour field.
    void showUnconverted();
    // The last colour picked is the screen's value as it holds it, because
    // the display's profile could not be used, for the reason given
    // (Japanese, one sentence).
    void showScreenProfileUnusable(const QString &reason);
    // What the read-out says, whole (the label may have to shorten it).
    const QString &readOutText() const { return m_text; }

    // The stored choice: on unless "off" was stored.
    static bool storedChoice();

Q_SIGNALS:
    void convertsChanged(bool on);

private:
    void ConvertToSrgb_Click(bool on);
    void setText(const QString &text);

    QCheckBox *m_choice;
    controls::Label *m_readOut;
    QString m_text;
};

} // namespace extended
