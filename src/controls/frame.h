#pragma once

#include "controls/colors.h"

#include <QWidget>

namespace controls {

// A frame: an etched border with its caption set into the top edge, holding
// controls placed in twips from its own top-left corner. It asks nothing of the
// font until it paints, so creating a window full of frames stays cheap.
class Frame : public QWidget
{
    Q_OBJECT
public:
    explicit Frame(const QString &caption, QWidget *parent = nullptr);

    QString title() const { return m_caption; }
    void setTitle(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

} // namespace controls
