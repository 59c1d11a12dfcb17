// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window finds the program's seven files with the program's own
// lookup (format/DataPlaces.h), so the window, the program and
// `grandipeti --dossiers` can never disagree on where a file comes from.
#pragma once

#include "format/DataPlaces.h"

namespace editor {

using Place = fmt::DataPlace;
using FoundFile = fmt::FoundDataFile;

class Places : public fmt::DataPlaces {
public:
    explicit Places(const fmt::DataPlaces& places) : fmt::DataPlaces(places) {}
    // The places for this environment, started in currentFolder, with the
    // program's files installed in installedFolder (empty: none).
    static Places fromEnvironment(const QString& currentFolder, const QString& installedFolder)
    {
        return Places(fmt::DataPlaces::fromEnvironment(currentFolder, installedFolder));
    }
};

// The folder installed with the program, found from where this tool lies:
// both are installed in the same bin folder.
QString installedFolder();

} // namespace editor
