// SPDX-License-Identifier: GPL-3.0-or-later
// Sentence files built byte by byte for the tests of exercise 4.
#pragma once

#include <QByteArray>

namespace testing {

// One 40-byte text field behind its length byte. The bytes after the text
// are filled with '#', which must never reach the screen.
inline QByteArray sentenceField(int lengthByte, const QByteArray& text)
{
    const QByteArray kept = text.left(40);
    return QByteArray(1, char(lengthByte)) + kept + QByteArray(40 - int(kept.size()), '#');
}

// One 82-byte record: the sentence and its corrected form.
inline QByteArray sentenceRecord(const QByteArray& sentence, const QByteArray& corrected)
{
    return sentenceField(int(sentence.size()), sentence) +
           sentenceField(int(corrected.size()), corrected);
}

// Records 1 to count holding "<prefix>N" and "CN".
inline QByteArray numberedSentences(int count, const char* prefix = "s")
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += sentenceRecord(prefix + QByteArray::number(i), "C" + QByteArray::number(i));
    return bytes;
}

} // namespace testing
