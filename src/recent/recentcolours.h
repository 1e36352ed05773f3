#pragma once

#include "core/colorvalue.h"

#include <QList>
#include <QString>

namespace recent {

// The last kMax distinct colours applied, the newest first.
class RecentColours
{
public:
    static constexpr int kMax = 12;

    // The colour moves to the front (or comes in there), the oldest beyond
    // kMax goes. False when the list stays as it was (the colour was first
    // already). Only the low 24 bits count.
    bool add(core::ColorValue colour);
    const QList<core::ColorValue> &colours() const { return m_colours; }
    bool isEmpty() const { return m_colours.isEmpty(); }

    // As the settings keep it: the codes, newest first, separated by commas
    // ("FF0000,00FF00"); empty for an empty list.
    QString toText() const;
    // The list a text of toText() gives. A damaged entry (anything but six
    // upper-case hexadecimal digits) is dropped, never read as some colour;
    // the valid codes keep their order, a repeat and any beyond kMax go.
    static RecentColours fromText(const QString &text);

    friend bool operator==(const RecentColours &, const RecentColours &) = default;

private:
    QList<core::ColorValue> m_colours;
};

} // namespace recent
