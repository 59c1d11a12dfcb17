// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/Settings.h"

#include "toolkit/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fmt {

namespace {
const QString kRelative = QStringLiteral("grandipeti/grandipeti.conf");

// An absolute folder from the variable, as the XDG rules ask; relative
// values are ignored.
QString absoluteOr(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

QByteArray keyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}
} // namespace

QString userSettingsFile()
{
    return absoluteOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")) +
           QLatin1Char('/') + kRelative;
}

QStringList schoolSettingsFiles()
{
    QStringList files;
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            files << dir + QLatin1Char('/') + kRelative;
    if (files.isEmpty())
        files << QStringLiteral("/etc/xdg/") + kRelative;
    return files;
}

std::optional<bool> switchIn(const QString& file, const QByteArray& key)
{
    // Read at every start: a FIFO or a device put there must not hold it up.
    QFile in;
    if (!tk::openRegularFile(in, file, false))
        return std::nullopt;
    // A settings file is a few lines: a larger one is not ours.
    const QByteArray text = in.read(64 * 1024);
    std::optional<bool> on;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('#') || keyOf(line) != key)
            continue;
        const QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
        if (value == "oui")
            on = true;
        else if (value == "non")
            on = false;
    }
    return on;
}

bool switchBySettings(const QByteArray& key)
{
    if (const std::optional<bool> user = switchIn(userSettingsFile(), key))
        return *user;
    for (const QString& file : schoolSettingsFiles())
        if (const std::optional<bool> school = switchIn(file, key))
            return *school;
    return false;
}

QByteArray withSwitch(const QByteArray& settings, const QByteArray& key, bool on)
{
    QByteArray kept;
    for (const QByteArray& line : settings.split('\n'))
        if (!line.isEmpty() && keyOf(line.trimmed()) != key)
            kept += line + '\n';
    return kept + key + (on ? "=oui\n" : "=non\n");
}

} // namespace fmt
