#include "extended/sampletool.h"

#include "controls/accessible.h"
#include "desktop/messageboxes.h"
#include "desktop/settings.h"

#include <QComboBox>

#include <algorithm>

namespace extended {

namespace {

const QString kSizeKey = QStringLiteral("ExtendedView/sampleSize");
const QString kMethodKey = QStringLiteral("ExtendedView/sampleMethod");

QString sizeCaption(int size)
{
    return size == 1 ? QStringLiteral("1ピクセル") : QStringLiteral("%1×%1").arg(size);
}

// The stored side when it is one offered, else 1.
int storedSize()
{
    bool ok = false;
    const int size = desktop::readSetting(kSizeKey).toInt(&ok);
    return ok && std::find(core::kSampleSizes.begin(), core::kSampleSizes.end(), size) != core::kSampleSizes.end()
               ? size
               : 1;
}

void saveOrSay(const QString &key, const QString &value, const QString &what)
{
    if (!desktop::writeSetting(key, value))
        desktop::msgBox(QStringLiteral("「%1」の設定を保存できませんでした。\n\n%2\n\n%3"
                                       "この設定は次に起動するまで使います。")
                            .arg(what, desktop::settingsFile(), desktop::settingsErrorParagraph()),
                        desktop::kMbWarning);
}

} // namespace

SampleTool::SampleTool(QObject *parent)
    : QObject(parent)
{
    // The controls are parented by the window that places them.
    const core::Sampling stored = storedSampling();
    // Named by purpose before Qt first makes its interface.
    m_size = new QComboBox;
    controls::setNamedChoice(m_size);
    controls::named(m_size, QStringLiteral("SampleSize"), QStringLiteral("取得範囲"));
    for (const int size : core::kSampleSizes)
        m_size->addItem(sizeCaption(size), size);
    m_size->setCurrentIndex(m_size->findData(stored.size));
    m_size->setToolTip(QStringLiteral("取得範囲"));

    m_method = new QComboBox;
    controls::setNamedChoice(m_method);
    controls::named(m_method, QStringLiteral("SampleMethod"), QStringLiteral("取得方法"));
    m_method->addItem(QStringLiteral("平均"), QStringLiteral("mean"));
    m_method->addItem(QStringLiteral("中央値"), QStringLiteral("median"));
    m_method->setCurrentIndex(stored.method == core::SampleMethod::Median ? 1 : 0);
    m_method->setToolTip(QStringLiteral("取得方法"));

    // Only the user's choice is stored, not the one read at start-up.
    connect(m_size, &QComboBox::activated, this, &SampleTool::SampleSize_Click);
    connect(m_method, &QComboBox::activated, this, &SampleTool::SampleMethod_Click);
}

core::Sampling SampleTool::storedSampling()
{
    return {storedSize(), desktop::readSetting(kMethodKey) == QLatin1String("median")
                              ? core::SampleMethod::Median
                              : core::SampleMethod::Mean};
}

core::Sampling SampleTool::sampling() const
{
    return {m_size->currentData().toInt(),
            m_method->currentIndex() == 1 ? core::SampleMethod::Median : core::SampleMethod::Mean};
}

void SampleTool::SampleSize_Click(int index)
{
    saveOrSay(kSizeKey, m_size->itemData(index).toString(), QStringLiteral("取得範囲"));
    Q_EMIT samplingChanged(sampling());
}

void SampleTool::SampleMethod_Click(int index)
{
    saveOrSay(kMethodKey, m_method->itemData(index).toString(), QStringLiteral("取得方法"));
    Q_EMIT samplingChanged(sampling());
}

} // namespace extended
