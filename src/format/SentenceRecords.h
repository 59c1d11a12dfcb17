// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence file of exercise 4 (adresse.adr): a plain sequence of 82-byte
// records without header.
//   offset 0   length of the sentence (0 to 40)
//   offset 1   40 bytes: the sentence shown to the pupil, Windows-1252
//   offset 41  length of the corrected sentence (0 to 40)
//   offset 42  40 bytes: the corrected sentence, the text the pupil must type
// The bytes of a field after its text's length are ignored.
#pragma once

#include <QByteArray>
#include <QString>

namespace fmt {

// The sentence file's name, beside the program and in every data folder.
inline constexpr QLatin1String kSentenceFile("adresse.adr");

constexpr int kSentenceCapacity = 40;                       // bytes of text a field holds
constexpr int kSentenceFieldSize = 1 + kSentenceCapacity;   // the length byte, then the text
constexpr int kSentenceRecordSize = 2 * kSentenceFieldSize; // the sentence, then its correction
constexpr int kSentenceRecordsRead = 100; // the table has room for 100; the rest is never read
constexpr int kSentenceRecordsDrawn = 39; // "Nouvelle phrase" draws records 1 to 39

struct SentenceRecord {
    QString sentence;
    QString corrected;
    bool holdsText() const { return !sentence.isEmpty() || !corrected.isEmpty(); }
    bool operator==(const SentenceRecord& o) const
    {
        return sentence == o.sentence && corrected == o.corrected;
    }
};

// The length byte of a field as the file holds it, 0 to 255.
int sentenceLengthByte(const char* field);
// The text of a field as the pupil sees it. A length above 40, which the
// format does not allow, is cut to 40: the text never takes a byte from
// outside its own field.
QString sentenceFieldText(const char* field);
// Both texts of one whole record.
SentenceRecord sentenceRecord(const char* record);
// One field for encoded text of at most 40 bytes: the length byte, the text,
// and zeros up to the field's size.
QByteArray sentenceField(const QByteArray& encoded);

} // namespace fmt
