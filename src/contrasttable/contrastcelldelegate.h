#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace contrasttable {

// Paints a cell of the contrast table: "Aa" in the pair on its upper part,
// the ratio and the level under it in the table's own colours. A cell the
// filter hides is left blank.
class ContrastCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Cell size in pixels.
    static constexpr int kCellWidth = 76, kCellHeight = 54;

    explicit ContrastCellDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The colour of a selected cell's ratio and level: the palette's
    // highlighted text, unless it reads below 4.5 : 1 on the highlight.
    static QColor selectedTextColor(const QStyleOptionViewItem &option);

private:
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    QFont m_sampleFont;
    QStaticText m_sample;
    mutable QFont m_textFont;
    mutable QHash<QString, QStaticText> m_laidOut;
};

} // namespace contrasttable
