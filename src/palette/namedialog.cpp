#include "palette/namedialog.h"

#include "controls/accessible.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/textbox.h"
#include "controls/twips.h"
#include "desktop/fonts.h"
#include "desktop/messageboxes.h"

#include <QKeyEvent>

namespace palette {

using namespace controls;

NameDialog::NameDialog(QWidget *owner, const QString &title, const QString &name,
                       std::function<QString(const QString &)> check)
    : controls::Form(owner)
    , m_check(std::move(check))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NameDialog"));
    setCaption(title);
    setAccessibleName(title);
    setTitleButtons({.controlBox = true, .minimize = false, .maximize = false});
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setBackColor(kLightGrey);
    setFont(desktop::designFont(desktop::kGothic, 9));
    setOuterSizeTwips(5175, 1470);

    m_caption = named(new Label(QStringLiteral("名前"), this), QStringLiteral("NameCaption"),
                      QStringLiteral("名前"));
    placeTwips(m_caption, 120, 180, 495, 255);
    m_caption->setTransparent(true);
    m_field = named(new TextBox(this), QStringLiteral("NameField"), QStringLiteral("名前"));
    placeTwips(m_field, 615, 120, 4320, 330);
    m_field->setText(name);
    m_caption->setBuddy(m_field);
    m_ok = named(new Button(QStringLiteral("OK"), this), QStringLiteral("NameOk"), QStringLiteral("OK"));
    placeTwips(m_ok, 2400, 570, 1095, 375);
    m_cancel = named(new Button(QStringLiteral("キャンセル"), this), QStringLiteral("NameCancel"),
                     QStringLiteral("キャンセル"));
    placeTwips(m_cancel, 3720, 570, 1215, 375);
    setTabOrder(m_field, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_field, &QLineEdit::returnPressed, this, &NameDialog::ok);
    connect(m_ok, &QPushButton::clicked, this, &NameDialog::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void NameDialog::showEvent(QShowEvent *event)
{
    controls::Form::showEvent(event);
    // Typing replaces the name given.
    m_field->setFocus();
    m_field->selectAll();
}

void NameDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    controls::Form::keyPressEvent(event);
}

void NameDialog::ok()
{
    const QString name = m_field->text().trimmed();
    if (const QString why = m_check ? m_check(name) : QString(); !why.isEmpty()) {
        desktop::msgBox(why, desktop::kMbOk, QStringLiteral("エラー"));
        m_field->setFocus();
        return;
    }
    Q_EMIT accepted(name);
    close();
}

} // namespace palette
