// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/SentenceRecords.h"

#include "format/Text.h"

#include <algorithm>

namespace fmt {

// Converts sentence fields, a length byte then text, to and from their stored form; a record is
// read by running the one field decoder twice.
int sentenceLengthByte(const char* field)
{
    return static_cast<unsigned char>(field[0]);
}

QString sentenceFieldText(const char* field)
{
    // A length byte of 200 yields 40 bytes, stopping short of offset 41.
    return fromCp1252(field + 1, std::min(sentenceLengthByte(field), kSentenceCapacity));
}

SentenceRecord sentenceRecord(const char* record)
{
    return {sentenceFieldText(record), sentenceFieldText(record + kSentenceFieldSize)};
}

QByteArray sentenceField(const QByteArray& encoded)
{
    // Input over 40 bytes is silently cut, so the copy fits.
    const qsizetype length = std::min<qsizetype>(encoded.size(), kSentenceCapacity);
    QByteArray field(kSentenceFieldSize, '\0');
    field[0] = static_cast<char>(length);
    std::copy_n(encoded.constData(), length, field.data() + 1);
    return field;
}

} // namespace fmt
