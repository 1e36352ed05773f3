#pragma once

#include "core/colorvalue.h"

#include <QLabel>

// Parts of the extended view that paint themselves from a few values, so that
// a colour change costs a comparison and an update() instead of a palette.

// A text in one colour on another, in a sunken border.
class ColorPreview : public QLabel
{
    Q_OBJECT
public:
    ColorPreview(const QString &text, QWidget *parent);

    // Repaints only when a colour changed.
    void setColors(core::ColorValue text, core::ColorValue back);
    core::ColorValue textColor() const { return m_text; }
    core::ColorValue backColor() const { return m_back; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    core::ColorValue m_text = 0;
    core::ColorValue m_back = core::kWhite;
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
