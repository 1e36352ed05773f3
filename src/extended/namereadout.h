#pragma once

#include "extended/extendedhost.h"

#include <QWidget>

namespace extended {

// The CSS name of the colour being edited: "CSSの名前: steelblue" when it is
// a named colour of CSS Color 4, else "近い名前: steelblue（ΔE OK 0.012）",
// the nearest by deltaE OK. Named "CSSの名前"; its description is the text.
// A change costs a comparison: the name is looked for when the text is
// painted or asked for.
class NameReadOut : public QWidget
{
    Q_OBJECT
public:
    // The host outlives the read-out.
    NameReadOut(const ExtendedHost &host, QWidget *parent);

    QString text() const;

public Q_SLOTS:
    // Meant for the colour model's change signal.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ExtendedHost &m_host;
    core::ColorValue m_colour = -1; // the colour named; -1 before the first refresh
    mutable core::ColorValue m_named = -1;
    mutable QString m_text;
};

} // namespace extended
