// SPDX-License-Identifier: GPL-3.0-or-later
// Where Grandipeti finds its seven files, the same way as its launcher: each
// file on its own, first found wins, in the current folder (when it holds
// Mot.txt or adresse.adr), the user's folder $XDG_DATA_HOME/grandipeti, the
// school's folders grandipeti under each of $XDG_DATA_DIRS, and the folder
// installed with the program. A missing, unreadable or dangling file falls
// through to the next place.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace editor {

struct Place {
    QString label;  // "dossier courant", "dossier personnel", ...
    QString folder; // absolute; may not exist
};

struct FoundFile {
    QString path; // empty when no place has the file
    QString label;
};

class Places {
public:
    // The places for this environment, started in currentFolder, with the
    // program's files installed in installedFolder (empty: none).
    static Places fromEnvironment(const QString& currentFolder, const QString& installedFolder);

    const QList<Place>& list() const { return m_list; }
    FoundFile find(const QString& name) const;
    // Where "Enregistrer pour moi" writes; empty without a home folder.
    QString userFolder() const { return m_userFolder; }
    // The school's folders, in order (the installed folder left out).
    QStringList schoolFolders() const { return m_schoolFolders; }

private:
    QList<Place> m_list;
    QString m_userFolder;
    QStringList m_schoolFolders;
};

// The folder installed with the program, found from where this tool lies.
QString installedFolder();

} // namespace editor
