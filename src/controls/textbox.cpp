#include "controls/textbox.h"

#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace controls {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // textChanged covers both typing and writes from the program; it is emitted
    // synchronously, which is what makes the nested change handling work.
    connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
}

void TextBox::setText(const QString &text)
{
    if (text == QLineEdit::text())
        return;
    QLineEdit::setText(text);
}

void TextBox::setDigitsOnly(bool on)
{
    m_digitsOnly = on;
    // A validator also governs paste and drop, unlike a key filter. Writes from
    // the program through setText() are not validated.
    if (on) {
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        setValidator(new QRegularExpressionValidator(digits, this));
    } else {
        setValidator(nullptr);
    }
}

bool TextBox::setBackColor(ColorValue value) { return setWidgetColor(this, {QPalette::Base}, value); }
bool TextBox::setForeColor(ColorValue value) { return setWidgetColor(this, {QPalette::Text}, value); }

void TextBox::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool click = m_pressedInside && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressedInside = false;
    if (click)
        Q_EMIT clicked();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

} // namespace controls
