// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/SentenceFile.h"

#include "toolkit/Error.h"

#include <QFile>
#include <cerrno>

namespace {
// A directory or a dangling link cannot be opened: QFile refuses both.
bool openRecords(QFile& file)
{
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Reads one whole record; fewer bytes than a record is a read past the end.
void readRecord(QFile& file, char* record)
{
    qint64 got = 0;
    while (got < SentenceTable::kRecordSize) {
        errno = 0;
        const qint64 n = file.read(record + got, SentenceTable::kRecordSize - got);
        if (n < 0)
            throw tk::ioError(errno);
        if (n == 0)
            throw tk::readPastEnd();
        got += n;
    }
}
} // namespace

bool SentenceTable::anyText(int first, int last) const
{
    for (int n = first; n <= last; ++n)
        if (record(n).holdsText())
            return true;
    return false;
}

bool SentenceTable::load(const QString& fileName)
{
    QFile file(fileName);
    if (!openRecords(file)) {
        m_records[0] = SentenceRecord();
        return false;
    }
    // The end is tested after each read, so an empty file is read once and
    // that read fails. The table has room for 100 records: the loading stops
    // after record 100 and ignores whatever the file holds beyond it.
    char bytes[kRecordSize];
    int k = 1;
    do {
        readRecord(file, bytes);
        m_records[std::size_t(k - 1)] = fmt::sentenceRecord(bytes);
        ++k;
    } while (k <= kRecords && file.pos() < file.size());
    return true;
}

void checkSentenceFile(const QString& fileName)
{
    QFile file(fileName);
    if (!openRecords(file))
        throw tk::ioError(103);
}
