// SPDX-License-Identifier: GPL-3.0-or-later
// Where Grandipeti finds its seven files. Each file on its own, first found
// wins, in:
//   1. the current folder, when it holds Mot.txt or adresse.adr (a teacher who
//      starts grandipeti from a terminal in the class's folder, `make run`);
//   2. the user's own folder, $XDG_DATA_HOME/grandipeti;
//   3. the school's folders, grandipeti under each of $XDG_DATA_DIRS;
//   4. the folder installed with the program.
// A file that is missing, unreadable or not a regular file (a directory, a
// FIFO, a device, a dangling link) falls through to the next place. The
// program, `grandipeti --dossiers` and the teachers' window all ask here, so
// the three can never disagree.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fmt {

struct DataPlace {
    QString label;  // "dossier courant", "dossier personnel", ...
    QString folder; // absolute; may not exist
};

// A file of an earlier place that was there but could not be used.
struct PassedOverFile {
    QString path;
    bool danglingLink = false; // otherwise unreadable or not a regular file
};

struct FoundDataFile {
    QString path; // empty when no place has the file
    QString label;
    QList<PassedOverFile> passedOver;
};

class DataPlaces {
public:
    // The places for this environment, started in currentFolder, with the
    // program's files installed in installedFolder (empty: none).
    static DataPlaces fromEnvironment(const QString& currentFolder, const QString& installedFolder);
    // The kinds of place, in the order they are searched, by their labels:
    // what every text that tells the places (this header, --help, the README,
    // the manual pages) describes, in this order.
    static const QStringList& kinds();

    const QList<DataPlace>& list() const { return m_list; }
    // Looks in the places now, so a file saved since they were worked out counts.
    FoundDataFile find(const QString& name) const;
    // Where a teacher's own files go; empty without a home folder.
    QString userFolder() const { return m_userFolder; }
    // The school's folders, in order (the installed folder left out).
    QStringList schoolFolders() const { return m_schoolFolders; }

private:
    QList<DataPlace> m_list;
    QString m_userFolder;
    QStringList m_schoolFolders;
};

// The seven files the program opens, in the order `--dossiers` tells them.
const QStringList& dataFileNames();

// The folder installed with a program that lies in programFolder (the
// installed bin folder: the program and the teachers' tool lie there both).
// Empty when this build does not know where its files are installed.
QString installedFolderBeside(const QString& programFolder);
// The installed folder the lookups below use, set once at start-up; none by
// default (the tests, the benchmarks).
void setInstalledFolder(const QString& folder);
QString installedFolder();

// The places as they are now, from the current folder.
DataPlaces currentDataPlaces();

// The file to open for a bare name, looked up at each call: its path in the
// first place that has it, or else the bare name itself, so that opening it
// fails in the current folder as it always has and the message names it
// ("Impossible d'ouvrir le fichier Mot.txt").
QString dataFilePath(const QString& name);

// The picture at twice the size of a bitmap of the data places ("Mon@2x.png"
// for "Mon.bmp"), looked up as the bitmap is (dataFilePath): its path where
// it lies beside the bitmap opened, else empty (a teacher's own bitmap is
// never replaced by the program's larger picture from a later place).
QString largerPicturePath(const QString& bitmapName);

// What `grandipeti --dossiers` prints: the places in order, then where each
// of the seven files comes from and the files passed over on the way.
QString dataPlacesListing(const DataPlaces& places);

} // namespace fmt
