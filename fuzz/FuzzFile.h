// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the fuzzer's bytes in a file of the given bare name, in a private
// directory that is the current directory, as the program finds its files.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

inline void writeFuzzFile(const char* name, const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const bool entered = QDir::setCurrent(dir.path());
    (void)entered;
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}
