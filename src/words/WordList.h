// The word list of exercise 3: a text file in Windows-1252, one word per
// line, lines counted from 0 in file order, with CR LF, CR or LF line breaks.
// The list is streamed: only the line asked for is kept, and only its first
// characters, so a list of any size costs the same small buffer.
#pragma once

#include <QFile>
#include <QString>

class WordList {
public:
    // Opens the list by its bare file name in the current directory and reads
    // its first block. Throws tk::cannotOpen(fileName) when the file is
    // missing, is not a readable file, or cannot be read.
    explicit WordList(const QString& fileName);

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
    qsizetype m_at = 0;     // next byte of m_block to look at
    int m_line = 0;         // number of the line that byte belongs to
    bool m_afterCr = false; // the last break was a CR: a LF right after it belongs to it
};
