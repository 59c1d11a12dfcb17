// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' editor without its widgets: the word list and the sentence list
// being edited, the remarks on each line as the program's checks make them, what
// the exercise windows will show, and the saving of Mot.txt and adresse.adr.
#pragma once

#include "content.h"

#include <QHash>
#include <QObject>

namespace fmt {
class DataPlaces;
}

namespace editor {

// The remarks of one line as the editor shows them beside it: "attention : ..." or
// "refusé : ...", one after the other.
QString remarkText(const content::Findings& findings);
// How plainly a line is marked.
enum class Mark { None, Warning, Refused };
Mark markOf(const content::Findings& findings);

// One line of the sentence list: the corrected sentence, and the shown one when
// the teacher typed another than the corrected one in small letters.
struct SentenceLine {
    QString corrected;
    QString ownShown; // empty: the shown sentence follows the corrected one
};

class ContentModel : public QObject {
    Q_OBJECT
public:
    explicit ContentModel(QObject* parent = nullptr);

    // ---- Opening -------------------------------------------------------------------
    // Reads each file from where the program would take it.
    void open(const fmt::DataPlaces& places);
    // Reads these files; an empty path or a missing file gives an empty list.
    void openFiles(const QString& wordsPath, const QString& sentencesPath);
    QString wordsSource() const { return m_wordsSource; }
    QString sentencesSource() const { return m_sentencesSource; }
    // What went wrong while opening (a damaged sentence file, say), for the teacher.
    QStringList openProblems() const { return m_openProblems; }

    // ---- Words ---------------------------------------------------------------------
    QStringList words() const { return m_words; }
    void setWords(const QStringList& words);
    // The word list as typed: one word a line; a final line break ends the list.
    static QStringList wordsFromText(const QString& text);
    const content::EntryRemarks& wordRemarks() const { return m_wordRemarks; }
    // What the word box of exercise 3 shows for line i: its first six characters.
    QString wordPreview(int i) const;

    // ---- Sentences -----------------------------------------------------------------
    // A table row count: the sentences a teacher types, far below the bound.
    int sentenceCount() const { return int(m_sentences.size()); }
    const SentenceLine& sentenceLine(int i) const { return m_sentences[i]; }
    // The record the program will read: the shown sentence filled in.
    fmt::SentenceRecord sentence(int i) const;
    QList<fmt::SentenceRecord> sentences() const;
    void setSentences(const QList<fmt::SentenceRecord>& sentences);
    void setCorrected(int i, const QString& text);
    // An empty text, or the corrected sentence in small letters, makes the shown
    // sentence follow the corrected one again.
    void setShown(int i, const QString& text);
    void insertSentence(int i);
    void removeSentence(int i);
    const content::EntryRemarks& sentenceRemarks() const { return m_sentenceRemarks; }
    // What the sentence box of exercise 4 shows for sentence i.
    QString sentencePreview(int i) const;

    // ---- The whole -----------------------------------------------------------------
    int drawableWords() const;     // lines 1 to 151 that give a word
    int drawableSentences() const; // sentences 1 to 39 that are not empty
    bool refused() const;          // a line the program would refuse or misread
    QString summary() const;
    bool isModified() const { return m_modified; }

    // ---- Saving --------------------------------------------------------------------
    // Writes Mot.txt and adresse.adr into folder (made when missing): both new
    // files are written in full before either old one is replaced, and on any
    // failure both old files stay as they were. Content the program would
    // refuse or misread is refused with its reasons and nothing is written.
    bool save(const QString& folder, QStringList* reasons);
    // The files of folder that changed on disk since this model read or wrote
    // them (another window, another teacher): a save would replace their change.
    QStringList changedOnDisk(const QString& folder) const;
    // After a save into folder: the files that a place before it still overrides.
    static QStringList overriddenBy(const fmt::DataPlaces& places, const QString& folder);

signals:
    void wordsChanged();
    void sentencesChanged();

private:
    void updateWords();
    void updateSentences();

    QStringList m_words;
    QList<SentenceLine> m_sentences;
    content::EntryRemarks m_wordRemarks;
    content::EntryRemarks m_sentenceRemarks;
    QString m_wordsSource;
    QString m_sentencesSource;
    QStringList m_openProblems;
    // How each file this model read or wrote, or looked at in the user's
    // folder, stood on disk then; by absolute path.
    QHash<QString, content::FileStamp> m_seen;
    bool m_modified = false;
};

} // namespace editor
