// SPDX-License-Identifier: GPL-3.0-or-later
// The word list of exercise 3 read from its file (its format: format/WordLines.h).
// The list is streamed: only the line asked for is kept, and only its first
// characters, so a list of any size costs the same small buffer.
#pragma once

#include "format/WordLines.h"

#include <QFile>
#include <QString>

class WordList {
public:
    // Opens the list and reads its first block: from path, where it was
    // found, or by its bare file name in the current directory without one.
    // Throws tk::cannotOpen(fileName) when the file is missing, is not a
    // readable file, or cannot be read.
    explicit WordList(const QString& fileName, const QString& path = QString());

    // Line n, taken unchanged and cut to its first `keep` characters; an empty
    // text when the list has no line n. Reads on from where the last call
    // stopped, so the lines asked for must come in increasing order.
    QString line(int n, int keep);

private:
    // Fills the buffer with the next block; false at the end of the file.
    bool nextBlock();

    QString m_fileName;
    QFile m_file;
    QByteArray m_block;
    qsizetype m_at = 0; // next byte of m_block to look at
    fmt::WordLineReader m_lines;
};
