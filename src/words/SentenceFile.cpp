// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/SentenceFile.h"

#include "toolkit/Error.h"
#include "toolkit/FileAccess.h"

#include <QFile>
#include <cerrno>

namespace {
// Only a regular file opens: a directory, a dangling link, a FIFO or a device
// is a file that cannot be opened, and opening never waits on it.
bool openRecords(QFile& file, const QString& fileName)
{
    return tk::openRegularFile(file, fileName, true);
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
    QFile file;
    if (!openRecords(file, fileName)) {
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
    QFile file;
    if (!openRecords(file, fileName))
        throw tk::ioError(103);
}
