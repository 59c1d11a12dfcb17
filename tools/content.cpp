// SPDX-License-Identifier: GPL-3.0-or-later
#include "content.h"

#include "format/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>

namespace content {

namespace {

// Where a remark points: its place in words, and the entry it is about (-1:
// the whole list), which is what ties the remark to its line.
struct Where {
    // Left empty for a remark about the whole file; formatFinding then leaves the place out.
    QString text;
    // Counts from 0 in the list being checked, so it can differ from the line number in text.
    // sortByEntry files the remark by it.
    int entry = -1;
};

Finding warning(const Where& where, const QString& message)
{
    return {Severity::Warning, where.text, message, where.entry};
}

Finding error(const Where& where, const QString& message)
{
    return {Severity::Error, where.text, message, where.entry};
}

// A quote from a line: at most its first 40 characters, so that a one-line
// file of megabytes gives a remark of one line.
QString quoted(const QString& text)
{
    // Counted in UTF-16 units, so a character beyond U+FFFF takes two of the forty.
    constexpr int kMaxQuoted = 40;
    if (text.size() <= kMaxQuoted)
        return QStringLiteral("« %1 »").arg(text);
    int cut = kMaxQuoted;
    // A cut between the two halves of a surrogate pair would leave a broken character. With an
    // emoji in units 39 and 40 (counted from 0), the cut moves from 40 back to 39 and the emoji is
    // dropped whole.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return QStringLiteral("« %1… »").arg(text.left(cut));
}

// A character named by its look and its code: « 😀 » U+1F600.
QString namedCharacter(char32_t c)
{
    // The code is padded to four digits but never cut: é gives U+00E9, while an emoji keeps its
    // five digits as in U+1F600.
    return QStringLiteral("%1 U+%2").arg(
        quoted(QString::fromUcs4(&c, 1)),
        QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Characters that would show as nothing between quotes are given in words; the others are quoted
// as they are.
QString describeChar(char32_t c)
{
    if (c == ' ')
        return QStringLiteral("l'espace");
    if (c == '\t')
        return QStringLiteral("la tabulation");
    // The two control ranges, with DEL (0x7F) between them. The tab is below 0x20 too, so its own
    // test has to come first.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return QStringLiteral("le caractère de contrôle U+%1")
            .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return quoted(QString::fromUcs4(&c, 1));
}

// The characters of text that a pupil cannot type, each named once, in order.
QString untypable(const QString& text, bool spaceAllowed)
{
    QStringList names;
    QList<uint> seen;
    // Whole code points rather than UTF-16 units, so that a surrogate pair is named as one
    // character.
    for (const uint c : text.toUcs4()) {
        // The test against 0x80 must come before the cast to char: U+0141 would otherwise be cut
        // to 0x41 and pass for the letter A.
        const bool typable = c < 0x80 && fmt::isAsciiLetter(QLatin1Char(char(c)));
        if (typable || (spaceAllowed && c == ' ') || seen.contains(c))
            continue;
        seen << c;
        names << describeChar(c);
    }
    // An empty result means that everything can be typed; the callers test for that.
    return names.join(QStringLiteral(", "));
}

bool containsLower(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return fmt::isAsciiLower(c); });
}

bool containsUpper(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return fmt::isAsciiUpper(c); });
}

// Without a source line number for the entry, its position counted from 1 is used. Index 2 gives «
// ligne 9 » with the numbers {2, 5, 9} and « ligne 3 » with an empty list; the entry stays 2 in
// both cases.
Where linePlace(const QList<int>& lineNumbers, int index)
{
    return {
        QStringLiteral("ligne %1").arg(index < lineNumbers.size() ? lineNumbers[index] : index + 1),
        index};
}

// Index 1 gives « ligne 7 (phrase 2) » with the line numbers {3, 7}. With no numbers, as for
// records read from a binary file, it gives « enregistrement 2 ».
Where recordPlace(const QList<int>& lineNumbers, int index)
{
    if (index < lineNumbers.size())
        return {QStringLiteral("ligne %1 (phrase %2)").arg(lineNumbers[index]).arg(index + 1),
                index};
    return {QStringLiteral("enregistrement %1").arg(index + 1), index};
}

bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    // By default the decoder drops a leading byte order mark, which would otherwise stick to the
    // first line and hide a « # » there.
    QStringDecoder decoder(QStringDecoder::Utf8);
    *text = decoder.decode(bytes);
    // The error state is known only after decoding, and *text has been filled by then even on
    // failure, so callers must look at the result before using it.
    return !decoder.hasError();
}

} // namespace

// Warnings alone do not count, and an empty list has no errors. packSentences and makeAdr refuse
// their output on this answer.
bool hasErrors(const Findings& findings)
{
    for (const Finding& f : findings)
        if (f.severity == Severity::Error)
            return true;
    return false;
}

// Gives « ligne 3 : erreur : message », or « erreur : message » when the remark has no place.
QString formatFinding(const Finding& finding)
{
    const QString kind = finding.severity == Severity::Error ? QStringLiteral("erreur")
                                                             : QStringLiteral("attention");
    if (finding.place.isEmpty())
        return QStringLiteral("%1 : %2").arg(kind, finding.message);
    return QStringLiteral("%1 : %2 : %3").arg(finding.place, kind, finding.message);
}

// On failure *bytes is empty and *missing, if given, holds the first character that has no byte.
// On success *missing is left untouched.
bool encodeCp1252(const QString& text, QByteArray* bytes, char32_t* missing)
{
    bool ok = true;
    *bytes = fmt::toCp1252(text, &ok);
    if (!ok) {
        if (missing) {
            // The search result is used without a test for the end of the list, so fmt::toCp1252
            // and fmt::cp1252Byte must agree on which characters can be encoded.
            const QList<uint> codes = text.toUcs4();
            *missing = *std::find_if(codes.begin(), codes.end(), [](uint c) {
                // Code points above 0xFFFF are caught before the cast to 16 bits, which would turn
                // U+10041 into U+0041, the letter A.
                return c > 0xFFFF || fmt::cp1252Byte(QChar(char16_t(c))) < 0;
            });
        }
        bytes->clear();
    }
    return ok;
}

// An e followed by the combining accent U+0301 becomes the single character é. Windows-1252 has a
// byte for é but none for the accent alone, so without this step such text would be refused.
QString composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// ---- Word list -------------------------------------------------------------------------

SourceLines parseSourceLines(const QString& text)
{
    SourceLines source;
    // Composed before anything is split or compared, so that both word and sentence texts reach
    // the later checks in one form.
    const QStringList lines = composed(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Accepts texts with CR LF line ends. This precedes the test for an empty line, since a
        // lone CR would otherwise count as an entry.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a truly empty line or a « # » in the first column is skipped; a line of spaces, or
        // one with a space before the « # », is kept as an entry.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        source.entries << line;
        // Skipped lines are counted too, so remarks match what an editor shows: "# titre", an
        // empty line and "chat" give the one entry "chat" with line number 3. The two lists must
        // stay the same length.
        source.lineNumbers << i + 1;
    }
    return source;
}

// Returns false only when a word cannot be encoded. Remarks from checkWords are warnings and do
// not stop the list from being made.
bool makeWordFile(const SourceLines& source, QByteArray* bytes, Findings* findings)
{
    bytes->clear();
    bool ok = true;
    for (int i = 0; i < source.entries.size(); ++i) {
        QByteArray encoded;
        char32_t missing = 0;
        if (!encodeCp1252(source.entries[i], &encoded, &missing)) {
            findings->append(error(linePlace(source.lineNumbers, i),
                                   QStringLiteral("%1 ne peut pas être écrit en Windows-1252")
                                       .arg(namedCharacter(missing))));
            ok = false;
            // Goes on after a refused word so that one run reports every such word; the bytes
            // gathered meanwhile are dropped at the end.
            continue;
        }
        *bytes += encoded + "\r\n";
    }
    // Run even when encoding failed, so that the user sees the warnings together with the errors.
    findings->append(checkWords(source.entries, source.lineNumbers));
    if (!ok)
        bytes->clear();
    return ok;
}

Findings checkWords(const QStringList& words, const QList<int>& lineNumbers)
{
    Findings findings;
    for (int i = 0; i < words.size(); ++i) {
        const Where place = linePlace(lineNumbers, i);
        const QString& word = words[i];
        if (word.isEmpty()) {
            // parseSourceLines drops empty lines, so this case comes from a finished list or from
            // words handed over directly.
            findings << warning(place, QStringLiteral("ligne vide : ce tirage laisse la case "
                                                      "du mot vide"));
            continue;
        }
        // The checks below look at this visible part alone: in "bonjour!" the « ! » is beyond the
        // sixth letter and raises no remark about typing.
        const QString shown = word.left(fmt::kWordLength);
        if (word.size() > fmt::kWordLength)
            findings << warning(place, QStringLiteral("%1 a plus de six caractères : le "
                                                      "programme montre seulement %2")
                                           .arg(quoted(word), quoted(shown)));
        // A space is not accepted in a word, whereas checkSentences allows it.
        const QString bad = untypable(shown, false);
        if (!bad.isEmpty())
            findings << warning(place, QStringLiteral("%1 ne peut pas être tapé par l'élève "
                                                      "(%2 n'est pas une lettre de A à Z)")
                                           .arg(quoted(shown), bad));
        if (containsLower(shown) && containsUpper(shown))
            findings << warning(place, QStringLiteral("%1 mélange minuscules et majuscules : "
                                                      "l'élève devra l'écrire en majuscules")
                                           .arg(quoted(shown)));
    }
    const qsizetype count = words.size();
    // With 100 words, 51 draws out of 151 find no word. The number 151 is written out in both
    // messages, so they must change along with fmt::kWordLinesDrawn. Exactly that many words gives
    // no remark.
    if (count < fmt::kWordLinesDrawn) {
        findings << warning(Where(), QStringLiteral("seulement %1 lignes : le tirage choisit "
                                                    "parmi 151 lignes, %2 tirages sur 151 "
                                                    "laisseront la case du mot vide")
                                         .arg(count)
                                         .arg(fmt::kWordLinesDrawn - count));
    } else if (count > fmt::kWordLinesDrawn) {
        // Indexes count from 0, so index fmt::kWordLinesDrawn is the first word never drawn. For
        // 160 words without source numbers, the last 9 are reported as starting at « ligne 152 ».
        findings << warning(Where(),
                            QStringLiteral("%1 lignes : seules les 151 premières sont tirées, "
                                           "les %2 suivantes (à partir de la %3) ne le sont jamais")
                                .arg(count)
                                .arg(count - fmt::kWordLinesDrawn)
                                .arg(linePlace(lineNumbers, fmt::kWordLinesDrawn).text));
    }
    return findings;
}

Findings checkWordFile(const QByteArray& bytes)
{
    // No line numbers are passed, so a remark names the position in the list itself.
    return checkWords(fmt::wordLines(bytes));
}

// ---- Sentence file ----------------------------------------------------------------------

SentenceText parseSentenceText(const QString& text, Findings* findings)
{
    // There is no success flag: a refused line leaves an error in findings and is missing from the
    // result, so the caller must check findings, as makeAdr does.
    SentenceText result;
    const SourceLines lines = parseSourceLines(text);
    for (int i = 0; i < lines.entries.size(); ++i) {
        const QStringList parts = lines.entries[i].split(QLatin1Char('\t'));
        fmt::SentenceRecord sentence;
        if (parts.size() == 1) {
            sentence.corrected = parts[0];
            // With no tab, the shown sentence is derived from the corrected one: "Le chat dort" is
            // shown as "le chat dort".
            sentence.sentence = fmt::lowerAscii(parts[0]);
        } else if (parts.size() == 2) {
            sentence.sentence = parts[0];
            sentence.corrected = parts[1];
        } else {
            // The entry is left at -1 because this line gets no place in result.sentences; using i
            // would tie the remark to another sentence.
            findings->append(error(Where{QStringLiteral("ligne %1").arg(lines.lineNumbers[i])},
                                   QStringLiteral("plus d'une tabulation : écrivez la phrase "
                                                  "corrigée seule, ou la phrase montrée, une "
                                                  "tabulation et la phrase corrigée")));
            continue;
        }
        result.sentences << sentence;
        // Kept in step with result.sentences, since packSentences finds the line of sentence i at
        // index i.
        result.lineNumbers << lines.lineNumbers[i];
    }
    return result;
}

bool formatSentenceText(const QList<fmt::SentenceRecord>& sentences, QString* text,
                        Findings* findings)
{
    text->clear();
    bool ok = true;
    for (int i = 0; i < sentences.size(); ++i) {
        const fmt::SentenceRecord& s = sentences[i];
        // Writes the short form only when parseSentenceText would rebuild the same shown sentence
        // from it. An empty corrected sentence needs the tab form: two empty texts would otherwise
        // give a blank line, which is skipped on reading, while a lone tab reads back as an empty
        // pair.
        const QString line = (!s.corrected.isEmpty() && s.sentence == fmt::lowerAscii(s.corrected))
                                 ? s.corrected
                                 : s.sentence + QLatin1Char('\t') + s.corrected;
        const QString both = s.sentence + s.corrected;
        // Any of these characters inside a text would be taken for a separator when the line is
        // read back.
        const bool breaks = both.contains(QLatin1Char('\t')) || both.contains(QLatin1Char('\r')) ||
                            both.contains(QLatin1Char('\n'));
        // A line beginning with « # » would be skipped as a comment on the next reading, and the
        // sentence lost.
        if (breaks || line.startsWith(QLatin1Char('#'))) {
            findings->append(error(recordPlace({}, i),
                                   QStringLiteral("cette phrase ne peut pas s'écrire sur une "
                                                  "ligne (tabulation, saut de ligne ou « # » "
                                                  "au début)")));
            ok = false;
            continue;
        }
        *text += line + QLatin1Char('\n');
    }
    if (!ok)
        text->clear();
    return ok;
}

bool packSentences(const QList<fmt::SentenceRecord>& sentences, QByteArray* bytes,
                   Findings* findings, const QList<int>& lineNumbers)
{
    bytes->clear();
    bool ok = true;
    // Appends one encoded field to out, or reports why it cannot and leaves out as it was.
    const auto field = [&](const Where& place, const QString& what, const QString& text,
                           QByteArray* out) {
        QByteArray encoded;
        char32_t missing = 0;
        if (!encodeCp1252(text, &encoded, &missing)) {
            findings->append(error(place, QStringLiteral("%1 dans la %2 ne peut pas être écrit "
                                                         "en Windows-1252")
                                              .arg(namedCharacter(missing), what)));
            return false;
        }
        // Measured after encoding: Windows-1252 uses one byte per character, so the size is also
        // the number of characters given in the message.
        if (encoded.size() > fmt::kSentenceCapacity) {
            findings->append(error(
                place,
                QStringLiteral("la %1 a %2 caractères, 40 au plus").arg(what).arg(encoded.size())));
            return false;
        }
        out->append(fmt::sentenceField(encoded));
        return true;
    };
    for (int i = 0; i < sentences.size(); ++i) {
        const Where place = recordPlace(lineNumbers, i);
        QByteArray record;
        // Both fields are tried before their results are combined, so a fault in the first does
        // not hide one in the second. The shown text comes first in the record, the order in which
        // unpackSentences reads it.
        const bool shownOk =
            field(place, QStringLiteral("phrase montrée"), sentences[i].sentence, &record);
        const bool correctedOk =
            field(place, QStringLiteral("phrase corrigée"), sentences[i].corrected, &record);
        ok = ok && shownOk && correctedOk;
        *bytes += record;
    }
    Findings checks = checkSentences(sentences, lineNumbers);
    // The checks can refuse too: more sentences than the program reads is an error, though every
    // field fits. Mere warnings let the file be made.
    if (hasErrors(checks))
        ok = false;
    findings->append(checks);
    if (!ok)
        bytes->clear();
    return ok;
}

// Unlike packSentences, keeps what it could read when it returns false, so that checkSentenceFile
// can still examine the whole records.
bool unpackSentences(const QByteArray& bytes, QList<fmt::SentenceRecord>* sentences,
                     Findings* findings)
{
    sentences->clear();
    bool ok = true;
    // Needs its own test, because 0 is a multiple of the record size and would pass the next one.
    if (bytes.isEmpty()) {
        findings->append(error(Where(), QStringLiteral("fichier vide : à l'ouverture de "
                                                       "l'exercice 4, le programme affiche "
                                                       "« Lecture au-delà de la fin de "
                                                       "fichier » et aucune phrase")));
        return false;
    }
    // For 200 bytes the remainder is 36: an error is reported, and the two whole records in the
    // first 164 bytes are still read below.
    if (bytes.size() % fmt::kSentenceRecordSize != 0) {
        findings->append(
            error(Where(), QStringLiteral("%1 octets, pas un multiple de 82 : les %2 "
                                          "derniers octets forment un enregistrement "
                                          "incomplet ; à l'ouverture de l'exercice 4, le "
                                          "programme affiche « Lecture au-delà de la fin "
                                          "de fichier » et aucune phrase")
                               .arg(bytes.size())
                               .arg(bytes.size() % fmt::kSentenceRecordSize)));
        ok = false;
    }
    // Files are read up to kMaxFileBytes (64 MiB): the records count far
    // below INT_MAX.
    const int count = int(bytes.size() / fmt::kSentenceRecordSize);
    for (int i = 0; i < count; ++i) {
        const char* record = bytes.constData() + i * fmt::kSentenceRecordSize;
        // The texts as the program shows them; a damaged length is said too.
        for (int f = 0; f < 2; ++f) {
            // Field 0 is the shown sentence and field 1 the corrected one; each is checked, so one
            // record can give two errors.
            const int length = fmt::sentenceLengthByte(record + f * fmt::kSentenceFieldSize);
            if (length > fmt::kSentenceCapacity) {
                findings->append(error(
                    recordPlace({}, i),
                    QStringLiteral("octet de longueur %1 pour la phrase %2 "
                                   "(40 au plus) : enregistrement abîmé")
                        .arg(length)
                        .arg(f == 0 ? QStringLiteral("montrée") : QStringLiteral("corrigée"))));
                ok = false;
            }
        }
        const fmt::SentenceRecord sentence = fmt::sentenceRecord(record);
        // A damaged record is added as well, which keeps the index in the list equal to the
        // record's index in the file.
        sentences->append(sentence);
    }
    return ok;
}

Findings checkSentences(const QList<fmt::SentenceRecord>& sentences, const QList<int>& lineNumbers)
{
    Findings findings;
    for (int i = 0; i < sentences.size(); ++i) {
        const Where place = recordPlace(lineNumbers, i);
        const fmt::SentenceRecord& s = sentences[i];
        if (s.sentence.isEmpty() && s.corrected.isEmpty()) {
            // The first record is treated apart because it is what the exercise opens on; a later
            // empty one is passed over by the draw.
            findings << warning(place, i == 0 ? QStringLiteral("phrase vide : à l'ouverture de "
                                                               "l'exercice 4, les cases restent "
                                                               "vides")
                                              : QStringLiteral("phrase vide : elle n'est jamais "
                                                               "montrée, le tirage recommence"));
            continue;
        }
        if (s.corrected.isEmpty()) {
            findings << warning(place, QStringLiteral("pas de phrase corrigée : aucune réponse "
                                                      "ne sera jugée juste"));
            // The checks below need a corrected sentence, and at(0) must not be called on an empty
            // string.
            continue;
        }
        if (s.sentence.isEmpty())
            findings << warning(place, QStringLiteral("la phrase montrée est vide"));
        const QString bad = untypable(s.corrected, true);
        if (!bad.isEmpty())
            findings << warning(place, QStringLiteral("la phrase corrigée ne peut pas être tapée "
                                                      "par l'élève (%1 : seuls A à Z, a à z et "
                                                      "l'espace se tapent)")
                                           .arg(bad));
        if (s.corrected.startsWith(QLatin1Char(' ')) || s.corrected.endsWith(QLatin1Char(' ')) ||
            s.corrected.contains(QStringLiteral("  ")))
            findings << warning(place, QStringLiteral("espace en trop au début, à la fin ou "
                                                      "entre deux mots : l'élève devrait le "
                                                      "taper aussi"));
        // Compares with plain A to Z, so a sentence starting with « É » or with a space gets this
        // remark as well as the earlier one.
        if (s.corrected.at(0) < QLatin1Char('A') || s.corrected.at(0) > QLatin1Char('Z'))
            findings << warning(place, QStringLiteral("la phrase corrigée ne commence pas par une "
                                                      "majuscule de A à Z"));
        if (s.sentence == s.corrected)
            findings << warning(place, QStringLiteral("rien à corriger : la phrase montrée est "
                                                      "déjà la phrase corrigée"));
    }
    const qsizetype count = sentences.size();
    // An error here makes packSentences refuse the file, while the limit below only warns. 50
    // sentences give the warning alone; 120 give both.
    if (count > fmt::kSentenceRecordsRead)
        findings << error(Where(), QStringLiteral("%1 phrases : le programme n'en lit que 100, "
                                                  "les suivantes sont perdues")
                                       .arg(count));
    // The message uses %1 twice and a single arg fills both. The 39 and 40 in it are written out
    // and must follow fmt::kSentenceRecordsDrawn.
    if (count > fmt::kSentenceRecordsDrawn)
        findings << warning(Where(),
                            QStringLiteral("%1 phrases : seules les 39 premières sont tirées, "
                                           "les phrases 40 à %1 ne sont jamais montrées")
                                .arg(count));
    return findings;
}

Findings checkSentenceFile(const QByteArray& bytes)
{
    Findings findings;
    QList<fmt::SentenceRecord> sentences;
    // The result is ignored on purpose of the check: what went wrong is already in findings, and
    // the whole records still deserve their remarks.
    unpackSentences(bytes, &sentences, &findings);
    findings.append(checkSentences(sentences));
    return findings;
}

// ---- Remarks entry by entry -------------------------------------------------------------

namespace {

EntryRemarks sortByEntry(const Findings& findings, qsizetype count)
{
    EntryRemarks sorted;
    // One slot for each entry, even without remarks, so that entries[i] exists for every i below
    // count.
    sorted.entries.resize(count);
    for (const Finding& f : findings) {
        // Remarks with entry -1, or with an index outside the list, go to whole. The order of the
        // findings is kept within each group.
        if (f.entry >= 0 && f.entry < count)
            sorted.entries[f.entry] << f;
        else
            sorted.whole << f;
    }
    return sorted;
}

} // namespace

EntryRemarks remarksByWord(const QStringList& words)
{
    SourceLines source;
    source.entries = words;
    QByteArray bytes;
    Findings findings;
    // Makes the file and throws the bytes away, because checkWords alone would miss the characters
    // that cannot be encoded.
    makeWordFile(source, &bytes, &findings);
    return sortByEntry(findings, words.size());
}

EntryRemarks remarksBySentence(const QList<fmt::SentenceRecord>& sentences)
{
    QByteArray bytes;
    Findings findings;
    // As for words, packing is run for its findings: it adds the encoding and length errors to
    // those of checkSentences.
    packSentences(sentences, &bytes, &findings);
    return sortByEntry(findings, sentences.size());
}

// ---- Files and commands ---------------------------------------------------------------

bool isSameFile(const QString& a, const QString& b)
{
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        // A file that does not exist yet has no canonical path, so its folder is resolved and the
        // name added. An output reached through a linked folder thus compares equal to the same
        // name in the real folder.
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        // When the folder is missing too, its canonical path is empty and the plain absolute path
        // is used instead.
        return (dir.isEmpty() ? info.absolutePath() : dir) + QLatin1Char('/') + info.fileName();
    };
    return canonical(a) == canonical(b);
}

namespace {

// The text is UTF-8 and run decodes it as such. The exit codes it lists must stay in line with Ok,
// Problems and UsageOrIo.
const char kUsage[] =
    "Usage : grandipeti-contenu COMMANDE ...\n"
    "  (sans commande, sur un bureau : la fenêtre « Grandipeti — mots et phrases »)\n"
    "  pack PHRASES.txt adresse.adr    fait le fichier des phrases à partir d'un texte UTF-8\n"
    "  unpack adresse.adr PHRASES.txt  remet le fichier des phrases en texte UTF-8\n"
    "  words MOTS.txt Mot.txt          fait la liste de mots à partir d'un texte UTF-8\n"
    "  check [--mots|--phrases] FICHIER\n"
    "                                  dit ligne par ligne ce qui surprendrait dans une liste\n"
    "                                  de mots (Mot.txt) ou un fichier de phrases (*.adr)\n"
    "Texte des phrases : une phrase corrigée par ligne (la phrase montrée est la même sans\n"
    "ses majuscules), ou « phrase montrée<TAB>phrase corrigée ». Texte des mots : un mot par\n"
    "ligne. Les lignes vides et celles qui commencent par « # » sont ignorées.\n"
    "Codes de sortie : 0 bon, 1 remarques ou contenu refusé, 2 usage ou erreur de fichier.\n";

void report(const Findings& findings, QTextStream& out)
{
    for (const Finding& f : findings)
        out << formatFinding(f) << '\n';
}

// Reads args[1] and args[2] unchecked, so run must have counted three arguments first. The output
// file is not touched until make has succeeded.
int convert(const QStringList& args, QTextStream& out, QTextStream& err,
            bool (*make)(const QByteArray&, QByteArray*, Findings*, QString*))
{
    const QString& input = args[1];
    const QString& output = args[2];
    if (isSameFile(input, output)) {
        err << QStringLiteral("grandipeti-contenu : %1 est le fichier à lire, il ne sera pas "
                              "écrasé\n")
                   .arg(output);
        return UsageOrIo;
    }
    QByteArray in;
    QString problem;
    if (!readFile(input, &in, &problem)) {
        err << "grandipeti-contenu : " << problem << '\n';
        return UsageOrIo;
    }
    QByteArray result;
    Findings findings;
    const bool made = make(in, &result, &findings, &problem);
    // Reported before the result is looked at, so warnings show after a success and errors explain
    // a refusal.
    report(findings, out);
    if (!made) {
        // The reason is added only when make set one, as for text that is not UTF-8; otherwise the
        // findings just printed give it.
        err << QStringLiteral("grandipeti-contenu : %1 n'est pas écrit%2\n")
                   .arg(output, problem.isEmpty() ? QString() : QStringLiteral(" : ") + problem);
        return Problems;
    }
    if (!replaceFiles({{output, result}}, &problem)) {
        err << "grandipeti-contenu : " << problem << '\n';
        return UsageOrIo;
    }
    // Warnings do not change this code: a conversion that wrote its file gives Ok, whereas check
    // returns Problems for any remark.
    return Ok;
}

bool makeAdr(const QByteArray& in, QByteArray* out, Findings* findings, QString* problem)
{
    QString text;
    if (!decodeUtf8(in, &text)) {
        *problem = QStringLiteral("le texte n'est pas en UTF-8");
        return false;
    }
    const SentenceText parsed = parseSentenceText(text, findings);
    // Taken before packSentences adds its own findings, so it speaks of the parsing alone.
    const bool parsedOk = !hasErrors(*findings);
    // packSentences stands first so that it runs, and reports, even when a line was refused. In
    // that case out may hold bytes, but convert ignores them on false.
    return packSentences(parsed.sentences, out, findings, parsed.lineNumbers) && parsedOk;
}

// The last parameter has no name because the findings carry every reason for failure here.
bool makeSentenceText(const QByteArray& in, QByteArray* out, Findings* findings, QString*)
{
    QList<fmt::SentenceRecord> sentences;
    QString text;
    const bool ok =
        unpackSentences(in, &sentences, findings) && formatSentenceText(sentences, &text, findings);
    *out = text.toUtf8();
    return ok;
}

bool makeWords(const QByteArray& in, QByteArray* out, Findings* findings, QString* problem)
{
    QString text;
    if (!decodeUtf8(in, &text)) {
        *problem = QStringLiteral("le texte n'est pas en UTF-8");
        return false;
    }
    return makeWordFile(parseSourceLines(text), out, findings);
}

// Returns -1 for arguments it does not understand, which run turns into the usage text.
int check(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString kind;
    QString path;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--mots") || args[i] == QLatin1String("--phrases")) {
            // A second kind is refused, even when it repeats the first.
            if (!kind.isEmpty())
                return -1;
            kind = args[i].mid(2);
        } else if (path.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            // Only one path is taken, and a name starting with « -- » counts as an unknown option;
            // it can be given as « ./--nom ».
            path = args[i];
        } else {
            return -1;
        }
    }
    if (path.isEmpty())
        return -1;
    // Without an option the name decides: "Adresse.ADR" is checked as sentences, and a name
    // without that ending as words.
    if (kind.isEmpty())
        kind = path.endsWith(QLatin1String(".adr"), Qt::CaseInsensitive) ? QStringLiteral("phrases")
                                                                         : QStringLiteral("mots");
    QByteArray bytes;
    QString problem;
    if (!readFile(path, &bytes, &problem)) {
        err << "grandipeti-contenu : " << problem << '\n';
        return UsageOrIo;
    }
    const Findings findings =
        kind == QLatin1String("mots") ? checkWordFile(bytes) : checkSentenceFile(bytes);
    report(findings, out);
    if (findings.isEmpty()) {
        out << QStringLiteral("%1 : aucune remarque\n").arg(path);
        return Ok;
    }
    int errors = 0;
    for (const Finding& f : findings)
        errors += f.severity == Severity::Error;
    out << QStringLiteral("%1 : %2 erreur(s), %3 avertissement(s)\n")
               .arg(path)
               .arg(errors)
               .arg(findings.size() - errors);
    return Problems;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // value(0) gives an empty string when there are no arguments, which matches no command and
    // leads to the usage text.
    const QString command = arguments.value(0);
    // Stays at -1 when no command matches or the number of arguments is wrong; both cases end in
    // the usage text on err.
    int result = -1;
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("aide")) {
        out << QString::fromUtf8(kUsage);
        return Ok;
    }
    if (arguments.size() == 3 && command == QLatin1String("pack"))
        result = convert(arguments, out, err, makeAdr);
    else if (arguments.size() == 3 && command == QLatin1String("unpack"))
        result = convert(arguments, out, err, makeSentenceText);
    else if (arguments.size() == 3 && command == QLatin1String("words"))
        result = convert(arguments, out, err, makeWords);
    else if (command == QLatin1String("check"))
        result = check(arguments, out, err);
    if (result < 0) {
        err << QString::fromUtf8(kUsage);
        return UsageOrIo;
    }
    return result;
}

} // namespace content
