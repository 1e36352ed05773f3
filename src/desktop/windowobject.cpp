#include "desktop/windowobject.h"

#include "desktop/windowservicehost.h"

#include "core/colorvalue.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QRegularExpression>

namespace desktop {

namespace {

const QString kFailed = QStringLiteral("org.example.tintelo.Error.Failed");
const QString kInvalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

QString codeText(core::ColorValue c) { return QLatin1Char('#') + core::HexCode(core::SplitRgb(c)); }

} // namespace

WindowServiceHost *WindowObject::hostOrRefuse()
{
    if (!m_host)
        sendErrorReply(kFailed, QStringLiteral("Tintelo のウィンドウはまだ起動中です。"));
    return m_host;
}

void WindowObject::refuse(const QString &message) { sendErrorReply(kInvalid, message); }

void WindowObject::Raise()
{
    if (WindowServiceHost *host = hostOrRefuse())
        host->raiseWindow();
}

void WindowObject::Pick()
{
    if (WindowServiceHost *host = hostOrRefuse())
        host->startPick();
}

void WindowObject::SetColor(const QString &target, const QString &css)
{
    WindowServiceHost *host = hostOrRefuse();
    if (!host)
        return;
    core::Target which;
    if (target == QLatin1String("text") || target == QStringLiteral("文字色"))
        which = core::Target::Text;
    else if (target == QLatin1String("background") || target == QStringLiteral("背景色"))
        which = core::Target::Background;
    else
        return refuse(QStringLiteral("対象は text、background、文字色、背景色 のどれかです。"));
    if (const QString why = host->setColor(which, css); !why.isEmpty())
        refuse(why);
}

void WindowObject::ApplyPicked(const QString &code)
{
    WindowServiceHost *host = hostOrRefuse();
    if (!host)
        return;
    // Only what another instance's pick sends: a full code, nothing to read.
    static const QRegularExpression kCode(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!kCode.match(code).hasMatch())
        return refuse(QStringLiteral("色は #RRGGBB の形で渡してください。"));
    const int rgb = code.mid(1).toInt(nullptr, 16); // RRGGBB as written
    host->applyPicked(core::MakeRgb(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

QString WindowObject::Colors(QString &background)
{
    WindowServiceHost *host = hostOrRefuse();
    if (!host)
        return QString();
    background = codeText(host->backgroundColor());
    return codeText(host->textColor());
}

} // namespace desktop
