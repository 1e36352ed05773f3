#pragma once

#include <QObject>

namespace controls {
class Button;
} // namespace controls

namespace extended {

class SwapHost;

// "入れ替え": the text colour and the background colour change places. The
// view that shows the button places it.
class SwapTool : public QObject
{
    Q_OBJECT
public:
    // The host outlives the tool; the button starts as a hidden child of parent.
    SwapTool(SwapHost &host, QWidget *parent);

    controls::Button *button() const { return m_button; }

private:
    SwapHost &m_host;
    controls::Button *m_button;
};

} // namespace extended
