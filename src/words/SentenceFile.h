// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence file of exercise 4 read into its table (the records' layout:
// format/SentenceRecords.h).
#pragma once

#include "format/SentenceRecords.h"

#include <QString>
#include <array>

using fmt::SentenceRecord;

class SentenceTable {
public:
    static constexpr int kRecords = fmt::kSentenceRecordsRead;
    static constexpr int kRecordSize = fmt::kSentenceRecordSize;
    static constexpr int kCapacity = fmt::kSentenceCapacity;

    // Record n, numbered from 1 to kRecords.
    const SentenceRecord& record(int n) const { return m_records.at(std::size_t(n - 1)); }
    // Whether some record from first to last holds a text.
    bool anyText(int first, int last) const;

    // Reads the file (from where it was found, or by bare name from the
    // current directory) into records 1,
    // 2, ... in file order; records after the file's last keep what they held.
    // Returns false when the file cannot be opened: record 1 is then emptied
    // and nothing is reported. A read that gets less than a whole record
    // throws tk::Error "Lecture au-delà de la fin de fichier", the records
    // read before it staying stored; an empty file fails so at once.
    bool load(const QString& fileName);

private:
    std::array<SentenceRecord, kRecords> m_records;
};

// Opens the sentence file and closes it again without reading. Throws
// tk::Error "Erreur E/S 103" (file not open) when it cannot be opened.
void checkSentenceFile(const QString& fileName);
