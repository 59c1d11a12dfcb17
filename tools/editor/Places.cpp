// SPDX-License-Identifier: GPL-3.0-or-later
#include "Places.h"

#include <QCoreApplication>

namespace editor {

// Applies the shared lookup to the folder this tool runs from.
QString installedFolder()
{
    return fmt::installedFolderBeside(QCoreApplication::applicationDirPath());
}

} // namespace editor
