#include "contrasttable/contrasttablemodel.h"

#include "controls/colors.h"
#include "core/contrast.h"

#include <QColor>
#include <QPainter>

namespace contrasttable {

namespace {

constexpr double kAa = 4.5;
constexpr double kAaa = 7.0;
constexpr double kAaLarge = 3.0;

QString code(core::ColorValue c) { return core::HexCode(core::SplitRgb(c)); }

// The ratio without its " : 1", as a cell has room for.
QString shortRatio(double ratio)
{
    const long h = core::RatioHundredths(ratio);
    return QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString BestLevel(double ratio)
{
    if (core::MeetsLevel(ratio, kAaa))
        return QStringLiteral("AAA");
    if (core::MeetsLevel(ratio, kAa))
        return QStringLiteral("AA");
    if (core::MeetsLevel(ratio, kAaLarge))
        return QStringLiteral("AA 大");
    return {};
}

ContrastTableModel::ContrastTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ContrastTableModel::setPalette(const QList<core::ColorValue> &palette, const QStringList &names)
{
    QList<core::ColorValue> distinct;
    QStringList distinctNames;
    distinct.reserve(palette.size());
    for (qsizetype i = 0; i < palette.size(); ++i) {
        const core::ColorValue c = palette[i] & 0xFFFFFF;
        const QString name = names.value(i);
        const qsizetype at = distinct.indexOf(c);
        if (at < 0) {
            distinct.append(c);
            distinctNames.append(name);
        } else if (distinctNames[at].isEmpty()) {
            distinctNames[at] = name;
        }
    }
    if (distinct == m_colours) {
        if (distinctNames != m_names) {
            m_names = std::move(distinctNames);
            if (!m_colours.isEmpty()) {
                Q_EMIT headerDataChanged(Qt::Vertical, 0, int(m_colours.size()) - 1);
                Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_colours.size()) - 1);
            }
        }
        return;
    }
    beginResetModel();
    m_colours = std::move(distinct);
    m_names = std::move(distinctNames);
    const qsizetype n = m_colours.size();
    m_ratios.assign(size_t(n * n), 1.0);
    for (qsizetype r = 0; r < n; ++r) {
        for (qsizetype c = 0; c < n; ++c)
            m_ratios[size_t(r * n + c)] = core::ContrastRatio(m_colours[r], m_colours[c]);
    }
    m_swatches.clear();
    for (core::ColorValue c : std::as_const(m_colours)) {
        QPixmap swatch(12, 12);
        swatch.fill(controls::toQColor(c).value_or(Qt::white));
        // An edge, so that a colour like the header's own still shows.
        QPainter edge(&swatch);
        edge.setPen(QColor(0x76, 0x76, 0x76));
        edge.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
        m_swatches.append(swatch);
    }
    endResetModel();
}

void ContrastTableModel::setOnlyAa(bool on)
{
    if (on == m_onlyAa)
        return;
    m_onlyAa = on;
    if (!m_colours.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ContrastTableModel::passesAa(int row, int column) const
{
    return core::MeetsLevel(ratio(row, column), kAa);
}

bool ContrastTableModel::rowShown(int row) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (shown(row, c))
            return true;
    }
    return false;
}

bool ContrastTableModel::columnShown(int column) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (shown(r, column))
            return true;
    }
    return false;
}

int ContrastTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colours.size());
}

int ContrastTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colours.size());
}

QString ContrastTableModel::accessibleText(int row, int column) const
{
    const double r = ratio(row, column);
    const QString level = BestLevel(r);
    return QStringLiteral("文字 %1、背景 %2、%3、%4")
        .arg(code(m_colours[row]), code(m_colours[column]), core::RatioText(r),
             level.isEmpty() ? QStringLiteral("レベルなし") : level);
}

QVariant ContrastTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case TextColorRole:
        return m_colours[row];
    case BackColorRole:
        return m_colours[column];
    case RatioRole:
        return ratio(row, column);
    case ShownRole:
        return shown(row, column);
    default:
        break;
    }
    if (!shown(row, column))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QString level = BestLevel(ratio(row, column));
        return level.isEmpty() ? shortRatio(ratio(row, column))
                               : shortRatio(ratio(row, column)) + QLatin1Char(' ') + level;
    }
    case RatioTextRole:
        return shortRatio(ratio(row, column));
    case LevelRole:
        return BestLevel(ratio(row, column));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return accessibleText(row, column);
    default:
        return {};
    }
}

QVariant ContrastTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0 || section >= m_colours.size())
        return {};
    const core::ColorValue c = m_colours[section];
    // The name beside the code, as the slot's tool tip shows it.
    const QString name = m_names.value(section);
    const QString shown = name.isEmpty() ? code(c) : code(c) + QStringLiteral("  ") + name;
    switch (role) {
    case Qt::DisplayRole:
        return shown;
    case Qt::DecorationRole:
        return m_swatches[section];
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return (orientation == Qt::Vertical ? QStringLiteral("文字 %1") : QStringLiteral("背景 %1"))
            .arg(shown);
    default:
        return {};
    }
}

Qt::ItemFlags ContrastTableModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !shown(index.row(), index.column()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace contrasttable
