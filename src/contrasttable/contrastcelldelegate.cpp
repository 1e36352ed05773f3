#include "contrasttable/contrastcelldelegate.h"

#include "contrasttable/contrasttablemodel.h"

#include "controls/colors.h"
#include "core/contrast.h"
#include "desktop/fonts.h"

#include <QApplication>
#include <QPainter>
#include <QStaticText>

namespace contrasttable {

namespace {

// The text colour the palette gives, or where it reads below 4.5 : 1 on the
// background (white on a mid blue highlight), black or white, whichever
// reads better.
QColor legibleOn(QColor preferred, QColor background)
{
    constexpr double kLegible = 4.5;
    const core::ColorValue back = controls::fromQColor(background);
    if (core::ContrastRatio(controls::fromQColor(preferred), back) >= kLegible)
        return preferred;
    return core::ContrastRatio(0, back) >= core::ContrastRatio(core::kWhite, back)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

} // namespace

QColor ContrastCellDelegate::selectedTextColor(const QStyleOptionViewItem &option)
{
    // The group the style fills the selection from.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    return legibleOn(option.palette.color(group, QPalette::HighlightedText),
                     option.palette.color(group, QPalette::Highlight));
}

ContrastCellDelegate::ContrastCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_sampleFont(desktop::designFont(desktop::kPGothic, 12, true))
    , m_sample(QStringLiteral("Aa"))
{
    m_sample.prepare({}, m_sampleFont);
    m_sample.setPerformanceHint(QStaticText::AggressiveCaching);
}

const QStaticText &ContrastCellDelegate::laidOut(const QString &text, const QFont &font) const
{
    // A table of 40 colours shows some hundreds of different ratios; each is
    // laid out once, not on every paint of every cell.
    if (font != m_textFont) {
        m_laidOut.clear();
        m_textFont = font;
    }
    auto found = m_laidOut.find(text);
    if (found == m_laidOut.end()) {
        QStaticText laid(text);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare({}, font);
        found = m_laidOut.insert(text, laid);
    }
    return *found;
}

void ContrastCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // Selection and focus as the style draws them, without the item's text;
    // a plain cell is the table's base, which the view has painted.
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
        QStyleOptionViewItem plain = option;
        plain.text.clear();
        plain.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    }
    if (!index.data(ContrastTableModel::ShownRole).toBool())
        return;

    const QRect cell = option.rect.adjusted(3, 3, -3, -3);
    const QRect sample(cell.left(), cell.top(), cell.width(), cell.height() * 3 / 5);
    const QRect below(cell.left(), sample.bottom() + 1, cell.width(), cell.bottom() - sample.bottom());
    const auto text = controls::toQColor(index.data(ContrastTableModel::TextColorRole).toInt());
    const auto back = controls::toQColor(index.data(ContrastTableModel::BackColorRole).toInt());

    painter->save();
    painter->fillRect(sample, back.value_or(Qt::white));
    // A thin rule, so a sample in the table's own colour still shows its edge.
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawRect(sample.adjusted(0, 0, -1, -1));
    painter->setPen(text.value_or(Qt::black));
    painter->setFont(m_sampleFont);
    const QSizeF aa = m_sample.size();
    painter->drawStaticText(QPointF(sample.left() + (sample.width() - aa.width()) / 2,
                                    sample.top() + (sample.height() - aa.height()) / 2),
                            m_sample);

    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? selectedTextColor(option) : option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QStaticText &ratio = laidOut(index.data(ContrastTableModel::RatioTextRole).toString(), option.font);
    const QStaticText &level = laidOut(index.data(ContrastTableModel::LevelRole).toString(), option.font);
    const int y = below.top() + (below.height() - int(ratio.size().height())) / 2;
    painter->drawStaticText(below.left(), y, ratio);
    painter->drawStaticText(below.right() + 1 - int(level.size().width()), y, level);
    painter->restore();
}

QSize ContrastCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {kCellWidth, kCellHeight};
}

} // namespace contrasttable
