// SPDX-License-Identifier: GPL-3.0-or-later
// Files the tests write and read back byte for byte: the program's suites and
// the teachers' tool's alike.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testfiles {

// Writes bytes at path, its folder made when missing. A test cannot go on
// without its files: a failure stops the run here, with the file named.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write the test file %s: %s", qPrintable(path),
               qPrintable(file.errorString()));
}

// The bytes at path, or "<absent>" when nothing can be read there.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

} // namespace testfiles
