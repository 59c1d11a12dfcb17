// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and replacing the teachers' files so that nothing is ever lost: a
// file is read only when it is a regular file of a sensible size, and a save
// either puts every new file in place whole or leaves every old one as it was.
// Every message is French, ready to follow "grandipeti-contenu : ".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace content {

// No word list or sentence file comes near this; a larger file is refused
// rather than read into memory.
constexpr qint64 kMaxFileBytes = qint64(64) << 20;

// What stood at a path: nothing, or a file with this content. Two stamps
// differ when someone else changed the file, even within the same tick of the
// file system's clock and to the same size; a file saved again with the very
// same bytes is no change.
struct FileStamp {
    bool exists = false;
    QByteArray digest; // of the content; of the kind of file for what is not one
    bool operator==(const FileStamp& o) const { return exists == o.exists && digest == o.digest; }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
// The stamp of what stands at path itself (a link is not followed).
FileStamp stampOf(const QString& path);

// Reads a whole regular file. A FIFO, a device, a directory or a file larger
// than kMaxFileBytes is refused, without waiting on it. *stamp, when given,
// is the file as it was read.
bool readFile(const QString& path, QByteArray* bytes, QString* error, FileStamp* stamp = nullptr);

struct NewFile {
    QString path;
    QByteArray bytes;
};
// Writes each new file beside its target, checks every write and flushes it to
// the disk; only once all are written does it rename them over their targets.
// A target that is a symbolic link or not a regular file is refused before
// anything is written. On any failure every target is left as it was (a
// target replaced before a later rename failed is put back) and *error says
// why. An existing target keeps its permissions.
bool replaceFiles(const QList<NewFile>& files, QString* error);

} // namespace content
