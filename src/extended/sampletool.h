#pragma once

#include "core/areasample.h"

#include <QObject>

class QComboBox;

namespace extended {

// How a pick reads the screen or a picture, as one unit: the choices
// "取得範囲" (one pixel, or a square of 3, 5 or 11 around it) and "取得方法"
// (the mean in linear light, or the median). Both are kept in the settings
// and hold with the view closed too. The window that shows the controls
// places them and hands the sampling to every pick path.
class SampleTool : public QObject
{
    Q_OBJECT
public:
    explicit SampleTool(QObject *parent);

    QComboBox *sizeChoice() const { return m_size; }
    QComboBox *methodChoice() const { return m_method; }
    core::Sampling sampling() const;

    // The stored choice; one pixel by the mean when none is stored or what
    // is stored is none of the choices.
    static core::Sampling storedSampling();

Q_SIGNALS:
    void samplingChanged(core::Sampling sampling);

private:
    void SampleSize_Click(int index);
    void SampleMethod_Click(int index);

    QComboBox *m_size;
    QComboBox *m_method;
};

} // namespace extended
