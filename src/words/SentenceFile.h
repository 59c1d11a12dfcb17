// The sentence file of exercise 4 and the table it is read into.
//
// adresse.adr is a plain sequence of 82-byte records without header:
//   offset 0   length of the sentence (0 to 40)
//   offset 1   40 bytes: the sentence shown to the pupil, Windows-1252
//   offset 41  length of the corrected sentence (0 to 40)
//   offset 42  40 bytes: the corrected sentence, the text the pupil must type
// The bytes of a field after its text's length are ignored.
#pragma once

#include <QString>
#include <array>

struct SentenceRecord {
    QString sentence;
    QString corrected;
    bool holdsText() const { return !sentence.isEmpty() || !corrected.isEmpty(); }
};

class SentenceTable {
public:
    static constexpr int kRecords = 100;
    static constexpr int kRecordSize = 82;
    static constexpr int kCapacity = 40;

    // Record n, numbered from 1 to kRecords.
    const SentenceRecord& record(int n) const { return m_records.at(std::size_t(n - 1)); }
    // Whether some record from first to last holds a text.
    bool anyText(int first, int last) const;

    // Reads the file by bare name from the current directory into records 1,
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
