// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DataPlaces.h"

#include "format/SentenceRecords.h"
#include "format/WordLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fmt {

namespace {

const QString kProgramFolder = QStringLiteral("grandipeti");

// As `readlink -f`: every link resolved; a last part that does not exist is
// kept as it is named, below its resolved folder. Empty when the folder above
// does not exist either.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString whole = info.canonicalFilePath();
    if (!whole.isEmpty())
        return whole;
    const QString above = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (above.isEmpty())
        return QString();
    return above == QLatin1String("/") ? above + info.fileName()
                                       : above + QLatin1Char('/') + info.fileName();
}

QString inFolder(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// $XDG_DATA_HOME, or ~/.local/share without it; empty when neither is usable.
QString userBase()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt takes a relative $XDG_DATA_HOME as it is; the base directory rules
    // ignore it, which leaves the default below the home folder.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // Without $HOME Qt builds on "/" ("//.local/share"), and on a relative
    // $HOME it gives a relative folder: a file there would depend on where
    // the program was started. Neither is the user's folder.
    const bool fromHome = !QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(base) || (fromHome && qEnvironmentVariableIsEmpty("HOME")))
        return QString();
    return QDir::cleanPath(base);
}

// grandipeti under each of $XDG_DATA_DIRS, in order.
QStringList schoolBases()
{
    QStringList bases = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The first is the user's (the writable one), relative values and all.
    if (!bases.isEmpty() &&
        bases.first() == QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        bases.removeFirst();
    QStringList absolute;
    for (const QString& base : bases)
        if (QDir::isAbsolutePath(base))
            absolute << QDir::cleanPath(base);
    return absolute;
}

bool isUsable(const QFileInfo& file)
{
    return file.isFile() && file.isReadable();
}

} // namespace

const QStringList& DataPlaces::kinds()
{
    static const QStringList labels{
        QStringLiteral("dossier courant"), QStringLiteral("dossier personnel"),
        QStringLiteral("dossier de l'école"), QStringLiteral("fichiers installés")};
    return labels;
}

DataPlaces DataPlaces::fromEnvironment(const QString& currentFolder, const QString& installed)
{
    enum Kind { current, personal, school, installedFiles };
    DataPlaces places;
    if (!currentFolder.isEmpty()) {
        const QString current = resolved(currentFolder);
        if (!current.isEmpty() && (QFileInfo(inFolder(current, kWordListFile)).isFile() ||
                                   QFileInfo(inFolder(current, kSentenceFile)).isFile()))
            places.m_list << DataPlace{kinds().at(Kind::current), current};
    }

    const QString user = userBase();
    if (!user.isEmpty()) {
        places.m_userFolder = inFolder(user, kProgramFolder);
        places.m_list << DataPlace{kinds().at(Kind::personal), places.m_userFolder};
    }

    const QString installedResolved = installed.isEmpty() ? QString() : resolved(installed);
    for (const QString& base : schoolBases()) {
        const QString folder = inFolder(base, kProgramFolder);
        // The installed folder is named as such, even when it is also on the list.
        if (!installedResolved.isEmpty() && resolved(folder) == installedResolved)
            continue;
        places.m_schoolFolders << folder;
        places.m_list << DataPlace{kinds().at(Kind::school), folder};
    }
    if (!installedResolved.isEmpty())
        places.m_list << DataPlace{kinds().at(Kind::installedFiles), installedResolved};
    return places;
}

FoundDataFile DataPlaces::find(const QString& name) const
{
    FoundDataFile found;
    for (const DataPlace& place : m_list) {
        const QString path = inFolder(place.folder, name);
        const QFileInfo file(path);
        if (isUsable(file)) {
            found.path = path;
            found.label = place.label;
            return found;
        }
        if (file.isSymLink() && !file.exists())
            found.passedOver << PassedOverFile{path, true};
        else if (file.exists() || file.isSymLink())
            found.passedOver << PassedOverFile{path, false};
    }
    return found;
}

const QStringList& dataFileNames()
{
    static const QStringList names = {kWordListFile,
                                      kSentenceFile,
                                      QStringLiteral("Mon.bmp"),
                                      QStringLiteral("Moui.bmp"),
                                      QStringLiteral("Mnon.bmp"),
                                      QStringLiteral("Grandioui.bmp"),
                                      QStringLiteral("Grandinon.bmp")};
    return names;
}

QString installedFolderBeside(const QString& programFolder)
{
#ifdef GRANDIPETI_BIN_TO_DATA
    return QDir::cleanPath(inFolder(programFolder, QStringLiteral(GRANDIPETI_BIN_TO_DATA)));
#else
    Q_UNUSED(programFolder);
    return QString();
#endif
}

namespace {
QString& installedFolderSet()
{
    static QString folder;
    return folder;
}
} // namespace

void setInstalledFolder(const QString& folder)
{
    installedFolderSet() = folder;
}

QString installedFolder()
{
    return installedFolderSet();
}

DataPlaces currentDataPlaces()
{
    return DataPlaces::fromEnvironment(QDir::currentPath(), installedFolder());
}

QString dataFilePath(const QString& name)
{
    const QString path = currentDataPlaces().find(name).path;
    return path.isEmpty() ? name : path;
}

QString largerPicturePath(const QString& bitmapName)
{
    // Both as the bitmap is opened: from the first place that has it, or
    // by the bare name from the current folder.
    const QString bitmap = dataFilePath(bitmapName);
    const QString larger =
        dataFilePath(QFileInfo(bitmapName).completeBaseName() + QStringLiteral("@2x.png"));
    return QFileInfo(larger).absolutePath() == QFileInfo(bitmap).absolutePath() ? larger
                                                                                : QString();
}

QString dataPlacesListing(const DataPlaces& places)
{
    QString text = QStringLiteral(
        "Grandipeti cherche chaque fichier dans ces dossiers, le premier trouvé l'emporte :\n");
    for (const DataPlace& place : places.list())
        text += QStringLiteral("  %1 : %2\n").arg(place.label, place.folder);
    text += QLatin1Char('\n');
    for (const QString& name : dataFileNames()) {
        const FoundDataFile found = places.find(name);
        if (!found.path.isEmpty())
            text += QStringLiteral("%1 : %2, %3\n").arg(name, found.label, found.path);
        else
            text += QStringLiteral("%1 : introuvable (le programme dira « Impossible d'ouvrir le "
                                   "fichier %1 »)\n")
                        .arg(name);
        for (const PassedOverFile& passed : found.passedOver)
            text += QStringLiteral("    passé : %1 (%2)\n")
                        .arg(passed.path, passed.danglingLink
                                              ? QStringLiteral("lien vers un fichier absent")
                                              : QStringLiteral("illisible"));
    }
    return text;
}

} // namespace fmt
