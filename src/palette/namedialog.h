#pragma once

#include "controls/form.h"

#include <QString>

#include <functional>

namespace controls {
class Button;
class Label;
class TextBox;
} // namespace controls

namespace palette {

// A small window that asks for a name: a slot's, or a palette's. One text
// field "名前", prefilled; Enter or "OK" takes the name (spaces around it
// dropped), Escape or "キャンセル" leaves it. It is modal to the window that
// opens it and deletes itself when it closes.
class NameDialog : public controls::Form
{
    Q_OBJECT
public:
    // check says why a name cannot be taken (empty: it can); the dialog then
    // says so and stays open.
    NameDialog(QWidget *owner, const QString &title, const QString &name,
               std::function<QString(const QString &)> check);

    controls::TextBox *field() const { return m_field; }

Q_SIGNALS:
    void accepted(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ok();

    std::function<QString(const QString &)> m_check;
    controls::Label *m_caption = nullptr;
    controls::TextBox *m_field = nullptr;
    controls::Button *m_ok = nullptr;
    controls::Button *m_cancel = nullptr;
};

} // namespace palette
