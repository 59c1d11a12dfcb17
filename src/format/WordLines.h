// SPDX-License-Identifier: GPL-3.0-or-later
// The word list of exercise 3 (Mot.txt): a Windows-1252 text file, one word
// a line, lines counted from 0 in file order. CR LF, CR alone and LF alone
// each end a line, and the end of the file ends the last one. The word box
// shows a line cut to its first six characters.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fmt {

// The word list's file name, beside the program and in every data folder.
inline constexpr QLatin1String kWordListFile("Mot.txt");

// The word box holds six characters: the rest of a line is never shown.
constexpr int kWordLength = 6;
// "Nouveau mot" draws one of lines 0 to 150.
constexpr int kWordLinesDrawn = 151;

// Cuts the list into lines as the bytes come, block after block, so that a
// list of any size is read with one small buffer. Each line keeps only its
// first `keep` bytes (every byte when keep is negative).
class WordLineReader {
public:
    explicit WordLineReader(int keep = -1) : m_keep(keep) {}
    void setKeep(int keep) { m_keep = keep; }

    // Reads on from `at` until a line ends or `end` is reached. True when a
    // line has ended: number() and text() then tell it, and `at` is past its
    // break. False when the bytes ran out first; the next block goes on.
    bool readLine(const char*& at, const char* end);
    // The end of the file ends the line being read, empty or not. Returns
    // whether it had any byte.
    bool finish();

    // The number of the next line to end.
    int next() const { return m_next; }
    // The last line ended, and its text as the pupil sees it.
    int number() const { return m_next - 1; }
    QString text() const;

private:
    void endLine();

    int m_keep;
    int m_next = 0;
    bool m_afterCr = false; // the last break was a CR: a LF right after it belongs to it
    qsizetype m_length = 0; // bytes of the line being read, kept or not
    QByteArray m_reading;
    QByteArray m_ended;
};

// Every line of a whole list in full; a last line left empty by a final
// break is not a line.
QStringList wordLines(const QByteArray& bytes);

} // namespace fmt
