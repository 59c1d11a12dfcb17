// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContentModel.h"

#include "format/DataPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace editor {

namespace {

// The one spelling of a file's path that the stamps are kept under.
QString targetPath(const QString& path)
{
    // The path is made absolute and "." and ".." are resolved in the text alone, so this also
    // works for a file that does not exist yet: "/a/b/../Mot.txt" becomes "/a/Mot.txt". Every key
    // of m_seen has to pass through here, or a later lookup misses its stamp.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString targetPath(const QString& folder, const QString& name)
{
    return targetPath(QDir(folder).filePath(name));
}

// Keeps the errors and drops the warnings, so a warning alone never stops a save. refused(),
// summary() and save() all count on this one selection and therefore agree on what blocks.
QStringList refusals(const QString& list, const content::EntryRemarks& remarks)
{
    QStringList reasons;
    const auto add = [&](const content::Finding& f) {
        if (f.severity == content::Severity::Error)
            reasons << QStringLiteral("%1, %2").arg(list, content::formatFinding(f));
    };
    // Reasons come out in entry order, with those about the whole list last.
    for (const content::Findings& line : remarks.entries)
        for (const content::Finding& f : line)
            add(f);
    for (const content::Finding& f : remarks.whole)
        add(f);
    return reasons;
}

} // namespace

QString remarkText(const content::Findings& findings)
{
    QStringList parts;
    for (const content::Finding& f : findings)
        parts << (f.severity == content::Severity::Error ? QStringLiteral("refusé : ")
                                                         : QStringLiteral("attention : ")) +
                     f.message;
    return parts.join(QStringLiteral(" ; "));
}

Mark markOf(const content::Findings& findings)
{
    // One error outweighs any number of warnings on the same line.
    if (content::hasErrors(findings))
        return Mark::Refused;
    return findings.isEmpty() ? Mark::None : Mark::Warning;
}

ContentModel::ContentModel(QObject* parent) : QObject(parent)
{
    // Fills the remarks for the empty lists, so a new model is already refused: updateSentences()
    // adds an error when there is no sentence.
    updateWords();
    updateSentences();
}

// ---- Opening ---------------------------------------------------------------------------

void ContentModel::open(const fmt::DataPlaces& places)
{
    openFiles(places.find(fmt::kWordListFile).path, places.find(fmt::kSentenceFile).path);
    // What stands in the user's folder now, read or not: a file put there by
    // another window before this one saves is someone else's change.
    if (!places.userFolder().isEmpty())
        for (const QLatin1String name : {fmt::kWordListFile, fmt::kSentenceFile}) {
            // Built from the same folder and name as in save() and changedOnDisk(), so that the
            // keys match.
            const QString path = targetPath(places.userFolder(), name);
            // A stamp taken while reading is kept. Replacing it with one taken now would hide a
            // change made between the read and this line.
            if (!m_seen.contains(path))
                m_seen.insert(path, content::stampOf(path));
        }
}

void ContentModel::openFiles(const QString& wordsPath, const QString& sentencesPath)
{
    m_openProblems.clear();
    // Stamps belong to one opening; those of files opened or saved earlier no longer count.
    m_seen.clear();
    m_wordsSource = wordsPath;
    m_sentencesSource = sentencesPath;
    QByteArray bytes;
    QString problem;
    content::FileStamp stamp;

    m_words.clear();
    // The list was emptied just above, so an empty path or a failed read leaves no words from the
    // previous file.
    if (wordsPath.isEmpty())
        m_openProblems << QStringLiteral("Mot.txt n'est dans aucun des dossiers : la liste de "
                                         "mots commence vide.");
    else if (!content::readFile(wordsPath, &bytes, &problem, &stamp))
        m_openProblems << problem;
    else
        m_words = fmt::wordLines(bytes);
    // Recorded whether or not the read succeeded, so changedOnDisk() has an entry for this path in
    // both cases.
    if (!wordsPath.isEmpty())
        m_seen.insert(targetPath(wordsPath), stamp);

    m_sentences.clear();
    QList<fmt::SentenceRecord> read;
    if (sentencesPath.isEmpty()) {
        m_openProblems << QStringLiteral("adresse.adr n'est dans aucun des dossiers : la liste "
                                         "de phrases commence vide.");
    } else if (!content::readFile(sentencesPath, &bytes, &problem, &stamp)) {
        m_openProblems << problem;
    } else {
        content::Findings findings;
        // A damaged file adds its findings to the opening problems but does not end the opening:
        // "read" goes to setSentences() below in every case.
        if (!content::unpackSentences(bytes, &read, &findings))
            for (const content::Finding& f : findings)
                m_openProblems << QStringLiteral("%1 : %2").arg(sentencesPath,
                                                                content::formatFinding(f));
    }
    if (!sentencesPath.isEmpty())
        m_seen.insert(targetPath(sentencesPath), stamp);
    // setSentences() raises m_modified, so the flag can only be lowered after it; in the other
    // order a freshly opened model would count as edited.
    setSentences(read);
    m_modified = false;
    updateWords();
}

// ---- Words -----------------------------------------------------------------------------

void ContentModel::setWords(const QStringList& typed)
{
    // Words are composed before the comparison, so an "é" retyped as "e" plus a combining accent
    // is no change: the flag stays as it was and no signal goes out.
    QStringList words;
    for (const QString& word : typed)
        words << content::composed(word);
    if (words == m_words)
        return;
    m_words = words;
    m_modified = true;
    updateWords();
}

QStringList ContentModel::wordsFromText(const QString& text)
{
    // Splitting an empty text gives one empty string, which would otherwise become a list of one
    // empty word.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one final break is dropped: "a\nb\n" gives two words, while "a\n\n" gives "a" and an
    // empty line that keeps its place.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An index outside the list gives an empty text, because value() falls back to an empty string.
QString ContentModel::wordPreview(int i) const
{
    // The word box holds the word list's length of characters (its maximum
    // length cuts the line the program puts in it).
    return m_words.value(i).left(fmt::kWordLength);
}

void ContentModel::updateWords()
{
    m_wordRemarks = content::remarksByWord(m_words);
    emit wordsChanged();
}

// ---- Sentences -------------------------------------------------------------------------

fmt::SentenceRecord ContentModel::sentence(int i) const
{
    // i must be a valid row; nothing checks it here. With corrected "Le chat dort" and an empty
    // ownShown, the record is "le chat dort" and "Le chat dort".
    const SentenceLine& line = m_sentences[i];
    return {line.ownShown.isEmpty() ? fmt::lowerAscii(line.corrected) : line.ownShown,
            line.corrected};
}

// Remarks and saving both take this filled-in list, so what is checked is what gets packed.
QList<fmt::SentenceRecord> ContentModel::sentences() const
{
    QList<fmt::SentenceRecord> all;
    for (int i = 0; i < m_sentences.size(); ++i)
        all << sentence(i);
    return all;
}

void ContentModel::setSentences(const QList<fmt::SentenceRecord>& sentences)
{
    m_sentences.clear();
    for (const fmt::SentenceRecord& s : sentences) {
        // A shown sentence that equals the derived one is stored as empty, so a later change to
        // the corrected sentence carries over to it.
        const bool follows = s.sentence == fmt::lowerAscii(s.corrected);
        m_sentences << SentenceLine{s.corrected, follows ? QString() : s.sentence};
    }
    // Set without comparing old and new, unlike in the single-line setters.
    m_modified = true;
    updateSentences();
}

void ContentModel::setCorrected(int i, const QString& typed)
{
    const QString text = content::composed(typed);
    if (m_sentences[i].corrected == text)
        return;
    m_sentences[i].corrected = text;
    // If the new corrected sentence makes the separate shown one redundant, the link is restored.
    // With "le chat dort" as own text, changing "Le chien dort" to "Le chat dort" clears it, and
    // from then on it follows.
    if (m_sentences[i].ownShown == fmt::lowerAscii(text))
        m_sentences[i].ownShown.clear();
    m_modified = true;
    updateSentences();
}

void ContentModel::setShown(int i, const QString& typed)
{
    const QString text = content::composed(typed);
    // Reduced to its stored form before comparing, so typing the derived text into a line that
    // already follows changes nothing.
    const QString own = text == fmt::lowerAscii(m_sentences[i].corrected) ? QString() : text;
    if (m_sentences[i].ownShown == own)
        return;
    m_sentences[i].ownShown = own;
    m_modified = true;
    updateSentences();
}

void ContentModel::insertSentence(int i)
{
    // The position is clamped: with 3 sentences, -1 inserts at the front and 9 appends.
    m_sentences.insert(qBound(0, i, int(m_sentences.size())), SentenceLine{});
    m_modified = true;
    updateSentences();
}

void ContentModel::removeSentence(int i)
{
    if (i < 0 || i >= m_sentences.size())
        return;
    m_sentences.removeAt(i);
    m_modified = true;
    updateSentences();
}

QString ContentModel::sentencePreview(int i) const
{
    // Checked here because sentence() indexes the list directly.
    if (i < 0 || i >= m_sentences.size())
        return {};
    // The file's field holds 40 bytes, one a character in Windows-1252.
    return sentence(i).sentence.left(fmt::kSentenceCapacity);
}

void ContentModel::updateSentences()
{
    // The remarks are rebuilt from scratch at each change, so the finding added below never piles
    // up and goes away once a sentence exists.
    m_sentenceRemarks = content::remarksBySentence(sentences());
    // Without a record the program stops exercise 4's opening with an error.
    if (m_sentences.isEmpty())
        m_sentenceRemarks.whole << content::Finding{
            content::Severity::Error, QString(),
            QStringLiteral("aucune phrase : à l'ouverture de l'exercice 4, le programme "
                           "afficherait « Lecture au-delà de la fin de fichier »")};
    emit sentencesChanged();
}

// ---- The whole -------------------------------------------------------------------------

int ContentModel::drawableWords() const
{
    // The limit applies to positions, not to words found: an empty line uses up a place and adds
    // 0, so "a", "", "b" counts 2.
    int count = 0;
    for (int i = 0; i < m_words.size() && i < fmt::kWordLinesDrawn; ++i)
        count += !m_words[i].isEmpty();
    return count;
}

int ContentModel::drawableSentences() const
{
    int count = 0;
    // Tests the filled-in record, not the stored line.
    for (int i = 0; i < m_sentences.size() && i < fmt::kSentenceRecordsDrawn; ++i)
        count += sentence(i).holdsText();
    return count;
}

bool ContentModel::refused() const
{
    // The empty list name only affects the text of the reasons, which is thrown away here.
    return !refusals(QString(), m_wordRemarks).isEmpty() ||
           !refusals(QString(), m_sentenceRemarks).isEmpty();
}

QString ContentModel::summary() const
{
    QString text = QStringLiteral("L'élève peut tirer %1 mot(s) sur 151 tirages et %2 phrase(s).")
                       .arg(drawableWords())
                       .arg(drawableSentences());
    // Counts errors rather than lines: a line with two errors adds two.
    const qsizetype refusedLines =
        refusals(QString(), m_wordRemarks).size() + refusals(QString(), m_sentenceRemarks).size();
    if (refusedLines > 0)
        text += QStringLiteral(" %1 erreur(s) à corriger avant d'enregistrer.").arg(refusedLines);
    return text;
}

// ---- Saving ----------------------------------------------------------------------------

bool ContentModel::save(const QString& folder, QStringList* reasons)
{
    reasons->clear();
    content::SourceLines source;
    source.entries = m_words;
    QByteArray wordBytes;
    QByteArray sentenceBytes;
    content::Findings ignored;
    *reasons << refusals(QStringLiteral("mots"), m_wordRemarks)
             << refusals(QStringLiteral("phrases"), m_sentenceRemarks);
    // Both lists have been gathered by now, so the teacher sees the reasons for words and
    // sentences together.
    if (!reasons->isEmpty())
        return false;
    // Both files are built in memory first; a failure here leaves the disk untouched, without even
    // creating the folder.
    if (!content::makeWordFile(source, &wordBytes, &ignored) ||
        !content::packSentences(sentences(), &sentenceBytes, &ignored)) {
        *reasons << QStringLiteral("le contenu ne peut pas être écrit");
        return false;
    }

    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *reasons << QStringLiteral("impossible de créer le dossier %1").arg(folder);
        return false;
    }
    const QString wordPath = targetPath(folder, fmt::kWordListFile);
    const QString sentencePath = targetPath(folder, fmt::kSentenceFile);
    // Both new files are written before either old one is replaced: a new word
    // list never stands beside old sentences.
    QString problem;
    if (!content::replaceFiles({{wordPath, wordBytes}, {sentencePath, sentenceBytes}}, &problem)) {
        *reasons << problem;
        return false;
    }
    // Reached only after both files were replaced; any earlier return leaves the flag, the sources
    // and the stamps as they were.
    m_modified = false;
    m_wordsSource = wordPath;
    m_sentencesSource = sentencePath;
    // New stamps are taken so that changedOnDisk() does not report this model's own save as
    // someone else's change.
    m_seen.insert(wordPath, content::stampOf(wordPath));
    m_seen.insert(sentencePath, content::stampOf(sentencePath));
    return true;
}

QStringList ContentModel::changedOnDisk(const QString& folder) const
{
    QStringList changed;
    for (const QLatin1String name : {fmt::kWordListFile, fmt::kSentenceFile}) {
        const QString path = targetPath(folder, name);
        const auto seen = m_seen.constFind(path);
        // A path without a stamp is passed over, as there is no earlier state to compare with.
        if (seen != m_seen.constEnd() && content::stampOf(path) != *seen)
            changed << path;
    }
    return changed;
}

QStringList ContentModel::overriddenBy(const fmt::DataPlaces& places, const QString& folder)
{
    QStringList notes;
    // Canonical paths follow links, so two spellings of one folder compare equal. The result is
    // empty for a folder that does not exist, hence the call after a save.
    const QString target = QFileInfo(folder).canonicalFilePath();
    for (const QLatin1String name : {fmt::kWordListFile, fmt::kSentenceFile}) {
        const fmt::FoundDataFile found = places.find(name);
        // A file found in the target folder itself gives no note, nor does one found nowhere.
        if (!found.path.isEmpty() &&
            QFileInfo(QFileInfo(found.path).absolutePath()).canonicalFilePath() != target)
            notes << QStringLiteral("Grandipeti prendra encore %1 (%2), qui passe avant.")
                         .arg(found.path, found.label);
    }
    return notes;
}

} // namespace editor
