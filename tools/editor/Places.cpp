// SPDX-License-Identifier: GPL-3.0-or-later
#include "Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace editor {

namespace {

// An absolute value of the variable, or nothing: relative ones are ignored.
QString absoluteVariable(const char* name)
{
    // An unset variable reads as an empty string, which is not absolute either, so both cases
    // return nothing.
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

QString canonical(const QString& path)
{
    // canonicalFilePath resolves links but is empty for a path that does not exist; the cleaned
    // path then stands in, so that folders not yet created can still be compared.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

bool isRegularFile(const QString& path)
{
    // isFile follows links, so a dangling one fails here and find goes on to the next place.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

Places Places::fromEnvironment(const QString& currentFolder, const QString& installed)
{
    Places places;
    const QString current = canonical(currentFolder);
    // One of the two files is enough to list the folder. If it holds Mot.txt alone, adresse.adr is
    // still searched for in the later places.
    if (QFileInfo(current + QStringLiteral("/Mot.txt")).isFile() ||
        QFileInfo(current + QStringLiteral("/adresse.adr")).isFile())
        places.m_list << Place{QStringLiteral("dossier courant"), current};

    QString userBase = absoluteVariable("XDG_DATA_HOME");
    // With HOME=/home/ecole and no usable XDG_DATA_HOME, the user's folder becomes
    // /home/ecole/.local/share/grandipeti.
    if (userBase.isEmpty() && !qEnvironmentVariable("HOME").isEmpty())
        userBase = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share");
    if (!userBase.isEmpty()) {
        places.m_userFolder = userBase + QStringLiteral("/grandipeti");
        places.m_list << Place{QStringLiteral("dossier personnel"), places.m_userFolder};
    }

    QString schoolBases = qEnvironmentVariable("XDG_DATA_DIRS");
    if (schoolBases.isEmpty())
        schoolBases = QStringLiteral("/usr/local/share:/usr/share");
    const QString installedCanonical = installed.isEmpty() ? QString() : canonical(installed);
    for (const QString& base : schoolBases.split(QLatin1Char(':'))) {
        // Also drops the empty entries that a doubled or trailing colon leaves.
        if (!QDir::isAbsolutePath(base))
            continue;
        const QString folder = base + QStringLiteral("/grandipeti");
        // The installed folder may lie under one of these bases, such as /usr/share. It is skipped
        // here so that it appears once, last and under its own label, and is not offered as a
        // school folder.
        if (!installedCanonical.isEmpty() && canonical(folder) == installedCanonical)
            continue;
        places.m_schoolFolders << folder;
        places.m_list << Place{QStringLiteral("dossier de l'école"), folder};
    }
    if (!installedCanonical.isEmpty())
        places.m_list << Place{QStringLiteral("fichiers installés"), installedCanonical};
    return places;
}

FoundFile Places::find(const QString& name) const
{
    // The order in which fromEnvironment filled the list is the priority.
    for (const Place& place : m_list) {
        const QString path = place.folder + QLatin1Char('/') + name;
        if (isRegularFile(path))
            return {path, place.label};
    }
    return {};
}

QString installedFolder()
{
#ifdef GRANDIPETI_BIN_TO_DATA
    // The defined path is relative to the program's folder, so an installation moved as a whole
    // still finds its files. cleanPath removes the ".." steps.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(GRANDIPETI_BIN_TO_DATA));
#else
    return QString();
#endif
}

} // namespace editor
