#include "contrasttable/contrasttablewindow.h"

#include "contrasttable/contrastcelldelegate.h"
#include "contrasttable/contrasttablemodel.h"

#include "controls/accessible.h"
#include "controls/label.h"
#include "controls/twips.h"
#include "desktop/fonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace contrasttable {

using controls::named;
using controls::placeTwips;

ContrastTableWindow::ContrastTableWindow(ContrastTableHost &host, QWidget *parent)
    : controls::Form(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("ContrastTableWindow"));
    setCaption(QStringLiteral("コントラスト表"));
    setAccessibleName(QStringLiteral("コントラスト表"));
    setFont(desktop::designFont(desktop::kGothic, 9));
    setOuterSizeTwips(kWidthTwips, kHeightTwips);
    const QSize client = size() * controls::kTwipsPerPixel;

    const QString legend = QStringLiteral("行が文字色、列が背景色です。セルをクリックすると、その組み合わせを文字色と背景色にします。");
    m_legend = named(new controls::Label(legend, this), QStringLiteral("Legend"), legend);
    placeTwips(m_legend, 120, 120, client.width() - 240, 255);

    m_onlyAa = named(new QCheckBox(QStringLiteral("AA以上だけ"), this), QStringLiteral("OnlyAA"),
                     QStringLiteral("AA以上だけ"));
    m_onlyAa->setAccessibleDescription(QStringLiteral("AA 本文を満たさない組み合わせを隠します"));
    placeTwips(m_onlyAa, 120, 420, 2400, 300);

    m_model = new ContrastTableModel(this);
    m_table = named(new QTableView(this), QStringLiteral("ContrastTable"),
                    QStringLiteral("文字色と背景色の組み合わせ"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new ContrastCellDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    // Where the two headers meet: it says how to read them.
    if (auto *corner = m_table->findChild<QAbstractButton *>())
        corner->setAccessibleName(QStringLiteral("行は文字色、列は背景色"));
    for (QHeaderView *header : {m_table->horizontalHeader(), m_table->verticalHeader()})
        header->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultSectionSize(ContrastCellDelegate::kCellWidth);
    m_table->verticalHeader()->setDefaultSectionSize(ContrastCellDelegate::kCellHeight);
    placeTwips(m_table, 120, 840, client.width() - 240, client.height() - 960);

    connect(m_onlyAa, &QCheckBox::toggled, this, [this](bool on) {
        m_model->setOnlyAa(on);
        hideEmptySections();
    });
    // A click chooses with the mouse, activation (Enter) with the keys; when
    // both come for one cell the second changes nothing.
    connect(m_table, &QAbstractItemView::clicked, this, &ContrastTableWindow::choose);
    connect(m_table, &QAbstractItemView::activated, this, &ContrastTableWindow::choose);
}

ContrastTableWindow::~ContrastTableWindow() = default;

void ContrastTableWindow::paletteChanged()
{
    if (!isVisible()) {
        m_behind = true;
        return;
    }
    readPalette();
}

void ContrastTableWindow::readPalette()
{
    m_behind = false;
    m_model->setPalette(m_host.paletteColors(), m_host.paletteNames());
    hideEmptySections();
}

void ContrastTableWindow::hideEmptySections()
{
    const bool filtered = m_model->onlyAa();
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_table->setRowHidden(r, filtered && !m_model->rowShown(r));
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_table->setColumnHidden(c, filtered && !m_model->columnShown(c));
}

void ContrastTableWindow::choose(const QModelIndex &index)
{
    if (!index.isValid() || !m_model->shown(index.row(), index.column()))
        return;
    m_host.makeCurrentPair(m_model->colours()[index.row()], m_model->colours()[index.column()]);
}

void ContrastTableWindow::showEvent(QShowEvent *event)
{
    if (m_behind)
        readPalette();
    controls::Form::showEvent(event);
}

void ContrastTableWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    controls::Form::keyPressEvent(event);
}

} // namespace contrasttable
