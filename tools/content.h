// SPDX-License-Identifier: GPL-3.0-or-later
// Word list and sentence file of Grandipeti: reading, writing and checking them
// the way the program will use them.
#pragma once

#include "FileSave.h"
#include "format/SentenceRecords.h"
#include "format/WordLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace content {

// What the program does with the files: the program's own format code says it.
constexpr int kWordLength = fmt::kWordLength;         // the word box holds six characters
constexpr int kDrawnWordLines = fmt::kWordLinesDrawn; // lines 0 to 150 of the word list are drawn
constexpr int kRecordSize =
    fmt::kSentenceRecordSize; // length byte, 40 bytes, length byte, 40 bytes
constexpr int kFieldSize = fmt::kSentenceCapacity;
constexpr int kDrawnRecords = fmt::kSentenceRecordsDrawn; // records 1 to 39 are drawn
constexpr int kMaxRecords = fmt::kSentenceRecordsRead;    // the sentence table has room for 100

enum class Severity { Warning, Error };

// One remark about an entry: where it is ("ligne 12", "enregistrement 3", or empty
// for the whole file), what the teacher should know, and which entry it is about
// (from 0; -1 for the whole file).
struct Finding {
    Severity severity;
    QString place;
    QString message;
    int entry = -1;
};
using Findings = QList<Finding>;

bool hasErrors(const Findings& findings);
QString formatFinding(const Finding& finding);

// Windows-1252, every byte included (0x80 to 0x9F are the euro sign, curly quotes,
// "œ" and so on; the five bytes Windows leaves undefined decode to U+0081 etc.).
QString decodeCp1252(const QByteArray& bytes);
// Returns false, and the first character that has no byte, if the text cannot be encoded.
bool encodeCp1252(const QString& text, QByteArray* bytes, char32_t* missing = nullptr);
// Typed text as the files hold it: composed (NFC), so that "é" typed as "e" and a
// combining accent is the letter "é".
QString composed(const QString& text);

// Case conversion as the program does it: only "A"-"Z" and "a"-"z" change.
QString toLowerAscii(QString text);
QString toUpperAscii(QString text);
// The characters a pupil can type into the answer boxes.
bool isTypableLetter(QChar c);

// ---- Word list -------------------------------------------------------------------------

// The readable source (UTF-8): one word a line; empty lines and lines starting with "#"
// are left out. Each word keeps its source line number (from 1) for messages.
struct SourceLines {
    QStringList entries;
    QList<int> lineNumbers;
};
SourceLines parseSourceLines(const QString& text);

// Mot.txt as the program reads it: Windows-1252 lines ended by CR LF, CR or LF alone.
QStringList splitWordFile(const QByteArray& bytes);
// Writes Mot.txt; fails (with findings) when a word has a character Windows-1252 lacks.
bool makeWordFile(const SourceLines& source, QByteArray* bytes, Findings* findings);
// What the program would do with these lines that a teacher would not expect.
// lineNumbers, when given, names each line in messages; otherwise lines count from 1.
Findings checkWords(const QStringList& words, const QList<int>& lineNumbers = {});
Findings checkWordFile(const QByteArray& bytes);

// ---- Sentence file ----------------------------------------------------------------------

struct Sentence {
    QString shown;     // the sentence shown to the pupil
    QString corrected; // the sentence the pupil must type
    bool operator==(const Sentence& o) const
    {
        return shown == o.shown && corrected == o.corrected;
    }
};

// The readable sentence text (UTF-8), one record a line, in record order:
//   Le chat de Paul dort        the shown sentence is the corrected one in small letters
//   le chat dort<TAB>Le chat dort   shown and corrected sentences given explicitly
// Empty lines and lines starting with "#" are left out; a line holding only a TAB is an
// empty record. parseSentenceText reports malformed lines (more than one TAB) as errors.
struct SentenceText {
    QList<Sentence> sentences;
    QList<int> lineNumbers;
};
SentenceText parseSentenceText(const QString& text, Findings* findings);
// The text unpack writes: the short form wherever it gives back the same record.
// Fails for a record that no line can hold (a TAB or line break in it, a line that would
// start with "#").
bool formatSentenceText(const QList<Sentence>& sentences, QString* text, Findings* findings);

// adresse.adr: fails (with findings) for a text too long for its field, a character
// Windows-1252 lacks, or more than 100 records. Unused bytes are zero.
bool packSentences(const QList<Sentence>& sentences, QByteArray* bytes, Findings* findings,
                   const QList<int>& lineNumbers = {});
// Reads the complete records; reports a damaged file (a cut last record, a length byte
// above 40) and fails then.
bool unpackSentences(const QByteArray& bytes, QList<Sentence>* sentences, Findings* findings);
// What the program would do with these sentences that a teacher would not expect.
Findings checkSentences(const QList<Sentence>& sentences, const QList<int>& lineNumbers = {});
Findings checkSentenceFile(const QByteArray& bytes);

// ---- Remarks entry by entry -------------------------------------------------------------

// What writing the files would say (the refusals included), sorted by entry so that an
// editor can show each remark beside its line.
struct EntryRemarks {
    QList<Findings> entries; // entries[i]: about word or sentence i (from 0)
    Findings whole;          // about the whole list
};
EntryRemarks remarksByWord(const QStringList& words);
EntryRemarks remarksBySentence(const QList<Sentence>& sentences);

// ---- Files and commands ---------------------------------------------------------------

// True when both paths name the same file (after following links), existing or not.
bool isSameFile(const QString& a, const QString& b);

enum ExitCode { Ok = 0, Problems = 1, UsageOrIo = 2 };
// The command line of grandipeti-contenu, without the program name.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace content
