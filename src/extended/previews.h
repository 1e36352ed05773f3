#pragma once

#include "core/colorvalue.h"

#include <QFrame>
#include <QLabel>

namespace extended {

// Parts of the extended view that paint themselves from a few values, so that
// a colour change costs a comparison and an update(); their accessible
// descriptions are made when assistive technology asks for them.

// A control whose accessible description follows its value.
class DescribedValue : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
    virtual QString description() const = 0;

protected:
    // Tells assistive technology, if any listens, that the description changed.
    void descriptionChanged();
};

// A contrast ratio as "4.47 : 1" (two decimals cut), which is also its
// description.
class RatioReadOut : public DescribedValue
{
    Q_OBJECT
public:
    explicit RatioReadOut(QWidget *parent);

    // Repaints only when the shown hundredths change.
    void setRatio(double ratio);
    QString text() const;
    QString description() const override { return text(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    long m_hundredths = -1; // none yet: shows nothing
};

// How the pair looks with one colour-vision deficiency: its caption, the
// preview's text in the seen text colour on the seen background in a sunken
// box, and their ratio beneath with whether it meets AA for body text, so that
// a pair that fails for one deficiency alone shows at a glance. Named by its
// caption; its description gives both codes, the ratio and the mark.
class ColorPreview : public DescribedValue
{
    Q_OBJECT
public:
    // Heights in twips of the caption, the box and the ratio, one under the other.
    static constexpr int kCaptionTwips = 240, kBoxTwips = 495, kRatioTwips = 255;
    static constexpr int kHeightTwips = kCaptionTwips + kBoxTwips + kRatioTwips;

    ColorPreview(const QString &caption, const QString &text, QWidget *parent);

    // Repaints only when a colour changed.
    void setColors(core::ColorValue text, core::ColorValue back);
    QString caption() const { return m_caption; }
    QString text() const { return m_text; }
    core::ColorValue textColor() const { return m_textColor; }
    core::ColorValue backColor() const { return m_backColor; }
    QString ratioText() const;
    // Whether the pair as seen meets AA for body text (4.5, on the ratio as
    // computed), and that as shown beside the ratio: "✓ AA" or "✗ AA".
    bool passesAa() const { return m_passesAa; }
    QString aaMark() const;
    // Both codes, the ratio and the mark.
    QString description() const override;
    // The font of the text in the box; caption and ratio use the widget's.
    void setBoxFont(const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect captionRect() const;
    QRect ratioRect() const;

    QString m_caption;
    QString m_text;
    QFont m_boxFont;
    core::ColorValue m_textColor = 0;
    core::ColorValue m_backColor = core::kWhite;
    long m_hundredths = 2100;
    bool m_passesAa = true;
};

// A contrast level and whether the pair meets it: the level, then a sign and a
// word ("✓ 合格" / "✗ 不合格") in a column of their own, so that the result
// never rests on its colour alone.
class LevelMark : public QLabel
{
    Q_OBJECT
public:
    LevelMark(const QString &level, QWidget *parent);

    QString level() const { return m_level; }
    QString result() const;
    // The level and the result, as painted.
    QString text() const { return m_level + QLatin1Char(' ') + result(); }
    bool passed() const { return m_passed; }
    // The label's text is the level and the result; the accessible name the
    // level, the description the result.
    void setPassed(bool passed);

    static const QString kPass;
    static const QString kFail;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void present(bool passed);

    QString m_level;
    bool m_passed = false;
};

} // namespace extended
