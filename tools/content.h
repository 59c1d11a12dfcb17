// SPDX-License-Identifier: GPL-3.0-or-later
// Word list and sentence file of Grandipeti: reading, writing and checking them
// the way the program will use them.
#pragma once

#include "FileSave.h"
#include "format/SentenceRecords.h"
#include "format/Text.h"
#include "format/WordLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace content {

// The files' formats, their limits and the program's text rules are the
// program's own (format/): the checks below say what the program would do.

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

// Windows-1252 as the program writes it (fmt::toCp1252). Returns false, and the
// first character that has no byte, if the text cannot be encoded.
bool encodeCp1252(const QString& text, QByteArray* bytes, char32_t* missing = nullptr);
// Typed text as the files hold it: composed (NFC), so that "é" typed as "e" and a
// combining accent is the letter "é".
QString composed(const QString& text);

// ---- Word list -------------------------------------------------------------------------

// The readable source (UTF-8): one word a line; empty lines and lines starting with "#"
// are left out. Each word keeps its source line number (from 1) for messages.
struct SourceLines {
    QStringList entries;
    QList<int> lineNumbers;
};
SourceLines parseSourceLines(const QString& text);

// Writes Mot.txt; fails (with findings) when a word has a character Windows-1252 lacks.
bool makeWordFile(const SourceLines& source, QByteArray* bytes, Findings* findings);
// What the program would do with these lines that a teacher would not expect.
// lineNumbers, when given, names each line in messages; otherwise lines count from 1.
Findings checkWords(const QStringList& words, const QList<int>& lineNumbers = {});
Findings checkWordFile(const QByteArray& bytes);

// ---- fmt::SentenceRecord file
// ----------------------------------------------------------------------

// The readable sentence text (UTF-8), one record a line, in record order:
//   Le chat de Paul dort        the shown sentence is the corrected one in small letters
//   le chat dort<TAB>Le chat dort   shown and corrected sentences given explicitly
// Empty lines and lines starting with "#" are left out; a line holding only a TAB is an
// empty record. parseSentenceText reports malformed lines (more than one TAB) as errors.
struct SentenceText {
    QList<fmt::SentenceRecord> sentences;
    QList<int> lineNumbers;
};
SentenceText parseSentenceText(const QString& text, Findings* findings);
// The text unpack writes: the short form wherever it gives back the same record.
// Fails for a record that no line can hold (a TAB or line break in it, a line that would
// start with "#").
bool formatSentenceText(const QList<fmt::SentenceRecord>& sentences, QString* text,
                        Findings* findings);

// adresse.adr: fails (with findings) for a text too long for its field, a character
// Windows-1252 lacks, or more than 100 records. Unused bytes are zero.
bool packSentences(const QList<fmt::SentenceRecord>& sentences, QByteArray* bytes,
                   Findings* findings, const QList<int>& lineNumbers = {});
// Reads the complete records; reports a damaged file (a cut last record, a length byte
// above 40) and fails then.
bool unpackSentences(const QByteArray& bytes, QList<fmt::SentenceRecord>* sentences,
                     Findings* findings);
// What the program would do with these sentences that a teacher would not expect.
Findings checkSentences(const QList<fmt::SentenceRecord>& sentences,
                        const QList<int>& lineNumbers = {});
Findings checkSentenceFile(const QByteArray& bytes);

// ---- Remarks entry by entry -------------------------------------------------------------

// What writing the files would say (the refusals included), sorted by entry so that an
// editor can show each remark beside its line.
struct EntryRemarks {
    QList<Findings> entries; // entries[i]: about word or sentence i (from 0)
    Findings whole;          // about the whole list
};
EntryRemarks remarksByWord(const QStringList& words);
EntryRemarks remarksBySentence(const QList<fmt::SentenceRecord>& sentences);

// ---- Files and commands ---------------------------------------------------------------

// True when both paths name the same file (after following links), existing or not.
bool isSameFile(const QString& a, const QString& b);

enum ExitCode { Ok = 0, Problems = 1, UsageOrIo = 2 };
// The command line of grandipeti-contenu, without the program name.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace content
