#include "desktop/settings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace desktop {

namespace {

const QString kExtendedView = QStringLiteral("ExtendedView/shown");


bool store(const QString &key, const QVariant &value)
{
    const QString file = settingsFile();
    {
        // QSettings refuses to write over a file it cannot parse. Its values
        // are lost to us already; keep it beside for whoever wants to look.
        const QSettings existing(file, QSettings::IniFormat);
        existing.allKeys(); // the file is parsed on first use
        if (existing.status() == QSettings::FormatError) {
            const QString kept = file + QStringLiteral(".bak");
            QFile::remove(kept);
            if (!QFile::rename(file, kept))
                return false;
        }
    }
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tintelo/Tintelo.conf");
}

bool extendedViewShown()
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    // QVariant would read any text but "false" and "0" as true.
    const QString text = settings.value(kExtendedView).toString();
    return settings.status() == QSettings::NoError && text == QLatin1String("true");
}

bool setExtendedViewShown(bool on) { return store(kExtendedView, on); }

QString readSetting(const QString &key)
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString text = settings.value(key).toString();
    return settings.status() == QSettings::NoError ? text : QString();
}

bool writeSetting(const QString &key, const QString &value) { return store(key, value); }

} // namespace desktop
