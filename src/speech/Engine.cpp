// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace speech {

const char* const kModuleName = "grandipeti-voice.so";

namespace {
// Beside the program in the build tree, then where it is installed relative
// to the program's bin folder.
QStringList places()
{
    QStringList files;
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        files << bin + QLatin1String(kModuleName)
              << QDir::cleanPath(bin + QStringLiteral(GRANDIPETI_BIN_TO_MODULE "/") +
                                 QLatin1String(kModuleName));
    }
    return files;
}
} // namespace

std::unique_ptr<Voice> loadEngine(const QString& moduleFile)
{
    const QStringList files = moduleFile.isEmpty() ? places() : QStringList{moduleFile};
    QString why = QStringLiteral("introuvable");
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        // The module lives as long as the program: its voice is the
        // program's until the end. Kept where the leak checker sees it.
        static auto* const loaded = new QList<QLibrary*>;
        auto* library = new QLibrary(file);
        using Make = Voice* (*)();
        if (auto make = reinterpret_cast<Make>(library->resolve("grandipeti_make_voice"))) {
            loaded->append(library);
            return std::unique_ptr<Voice>(make());
        }
        why = library->errorString();
        delete library;
    }
    std::fprintf(stderr, "grandipeti : module de la voix %s (%s), la voix se tait.\n", kModuleName,
                 qPrintable(why));
    return nullptr;
}

} // namespace speech
