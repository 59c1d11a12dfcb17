// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of finding the seven files: four places (the current folder, the
// user's, one school's, the installed one), the files spread over them so
// that most lookups pass several places. Prints the median and the spread of
// the time of one lookup of all seven, in microseconds, as
// "lookup <median> <fastest> <slowest>".
#include "format/DataPlaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

void put(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    file.write("x\n");
}

} // namespace

int main()
{
    QTemporaryDir root;
    const QString cwd = root.filePath(QStringLiteral("classe"));
    const QString home = root.filePath(QStringLiteral("home"));
    const QString school = root.filePath(QStringLiteral("école"));
    const QString installed = root.filePath(QStringLiteral("usr/share/grandipeti"));
    put(cwd, QStringLiteral("Mot.txt"));
    put(home + QStringLiteral("/.local/share/grandipeti"), QStringLiteral("adresse.adr"));
    put(school + QStringLiteral("/grandipeti"), QStringLiteral("Mon.bmp"));
    for (const QString& name : fmt::dataFileNames())
        put(installed, name);
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(school));
    QDir::setCurrent(cwd);
    fmt::setInstalledFolder(installed);

    // One place of each kind here.
    if (fmt::currentDataPlaces().list().size() != fmt::DataPlaces::kinds().size()) {
        std::fprintf(stderr, "lookup: not one place of each kind\n");
        return 1;
    }
    std::vector<double> times;
    int found = 0;
    for (int round = 0; round < 2000; ++round) {
        const double start = nowUs();
        for (const QString& name : fmt::dataFileNames())
            found += fmt::dataFilePath(name) != name;
        times.push_back(nowUs() - start);
    }
    if (found != 2000 * 7) {
        std::fprintf(stderr, "lookup: a file was not found\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("lookup %.1f %.1f %.1f\n", times[times.size() / 2], times.front(), times.back());
    return 0;
}
